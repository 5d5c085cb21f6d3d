#include "tessivar_data/error.hpp"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

using tessivar_data::error::DataApiError;
using tessivar_data::v2::error::Duration;
using tessivar_data::v2::error::ErrorCode;
using tessivar_data::v2::error::V2Error;
namespace core = tessivar_core::error;

TEST(ErrorCode, WireNamesInDeclarationOrder) {
    const std::vector<std::pair<ErrorCode, std::string_view>> table = {
        {ErrorCode::InvalidRequest, "invalid_request"},
        {ErrorCode::Unauthorized, "unauthorized"},
        {ErrorCode::NotFound, "not_found"},
        {ErrorCode::MethodNotAllowed, "method_not_allowed"},
        {ErrorCode::RequestTimeout, "request_timeout"},
        {ErrorCode::RateLimited, "rate_limited"},
        {ErrorCode::DependencyUnavailable, "dependency_unavailable"},
        {ErrorCode::Internal, "internal"},
        {ErrorCode::Unknown, "unknown"},
    };
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(static_cast<std::size_t>(table[i].first), i);
        EXPECT_EQ(tessivar_data::v2::error::to_string(table[i].first), table[i].second);
    }
}

TEST(DataApiError, DisplaysEachCase) {
    const DataApiError api = core::ApiError(core::ApiError::Api{500, "boom"});
    EXPECT_EQ(api.to_string(), "API error: 500 - boom");

    const DataApiError timeout = core::ApiError(core::ApiError::Timeout{});
    EXPECT_EQ(timeout.to_string(), "Request timeout");

    const DataApiError v2 =
        V2Error{404, ErrorCode::NotFound, "no such wallet", "T-1", false, {}, {}};
    EXPECT_EQ(v2.to_string(), "Data API 404 not_found: no such wallet (trace_id T-1)");

    const DataApiError unknown =
        V2Error{503, ErrorCode::Unknown, "", "", true, "x", Duration{1, 0}};
    EXPECT_EQ(unknown.to_string(), "Data API 503 unknown:  (trace_id )");

    const DataApiError paging =
        DataApiError::Pagination{"server returned the cursor it was sent: c1"};
    EXPECT_EQ(paging.to_string(), "Pagination error: server returned the cursor it was sent: c1");
}

TEST(DataApiError, CoreErrorConvertsIntoTheApiCase) {
    DataApiError e = core::ApiError(core::ApiError::RateLimit{"slow down"});
    ASSERT_TRUE(e.is<DataApiError::Api>());
    EXPECT_TRUE(e.get<DataApiError::Api>()->is<core::ApiError::RateLimit>());
}

TEST(Duration, SecondsAsFloat) {
    EXPECT_DOUBLE_EQ((Duration{2, 500'000'000}).as_seconds(), 2.5);
    EXPECT_DOUBLE_EQ((Duration{0, 0}).as_seconds(), 0.0);
    EXPECT_DOUBLE_EQ((Duration{0, 1}).as_seconds(), 1e-9);
}

}  // namespace
