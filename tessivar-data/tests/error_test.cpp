/*
 * Tests DataApiError and the reading of v2 errors: the wire names of ErrorCode, the text of each
 * error case, the conversion from core errors, and how a response becomes either a v2 error or a
 * core error. The v2 body table and the Retry-After table fix which inputs are accepted and the
 * exact delay each gives, down to nanosecond rounding.
 */
#include "tessivar_data/error.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tessivar_core/http/response.hpp"
#include "tessivar_testing/run.hpp"

namespace {

using tessivar_data::error::DataApiError;
using tessivar_data::v2::error::Duration;
using tessivar_data::v2::error::ErrorCode;
using tessivar_data::v2::error::V2Error;
namespace core = tessivar_core::error;
using tessivar_core::http::Headers;
using tessivar_core::http::Response;

// Runs the from_response coroutine to completion on a canned response built from the given status,
// headers and body.
DataApiError from_response(std::uint16_t status, Headers headers, std::string body) {
    return test::run(
        DataApiError::from_response(Response::canned(status, std::move(headers), std::move(body))));
}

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
        // The enum's underlying values must match the table order, with Unknown last at 8.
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
    // An empty message and trace id still give the full frame, hence the double space; the
    // parameter and the retry delay never appear in the text.
    EXPECT_EQ(unknown.to_string(), "Data API 503 unknown:  (trace_id )");

    const DataApiError paging =
        DataApiError::Pagination{"server returned the cursor it was sent: c1"};
    EXPECT_EQ(paging.to_string(), "Pagination error: server returned the cursor it was sent: c1");
}

TEST(DataApiError, CoreErrorConvertsIntoTheApiCase) {
    DataApiError e = core::ApiError(core::ApiError::RateLimit{"slow down"});
    ASSERT_TRUE(e.is<DataApiError::Api>());
    // The core error keeps its own case inside the Api case.
    EXPECT_TRUE(e.get<DataApiError::Api>()->is<core::ApiError::RateLimit>());
}

TEST(Duration, SecondsAsFloat) {
    // as_seconds adds the nanoseconds as a fraction, so 500 000 000 ns gives 0.5.
    EXPECT_DOUBLE_EQ((Duration{2, 500'000'000}).as_seconds(), 2.5);
    EXPECT_DOUBLE_EQ((Duration{0, 0}).as_seconds(), 0.0);
    EXPECT_DOUBLE_EQ((Duration{0, 1}).as_seconds(), 1e-9);
}

// A non-2xx answer is read as a v2 error body first (with its Retry-After delay), and
// otherwise as the core error of its status and body, where Retry-After plays no part.
TEST(DataApiError, FromResponse) {
    const std::string v2_body =
        R"({"error":"no such wallet","code":"not_found","retryable":false,"trace_id":"T-9"})";
    const DataApiError not_found = from_response(404, {}, v2_body);
    EXPECT_EQ(not_found.to_string(), "Data API 404 not_found: no such wallet (trace_id T-9)");

    const DataApiError limited = from_response(
        429, {{"Retry-After", "2.5"}},
        R"({"code":"rate_limited","error":"slow","retryable":true,"trace_id":"T","parameter":"p"})");
    // Retry-After 2.5 becomes 2 s and 500 000 000 ns, and the order of members in the body does
    // not matter.
    EXPECT_EQ(limited, DataApiError(V2Error{429, ErrorCode::RateLimited, "slow", "T", true, "p",
                                            Duration{2, 500'000'000}}));

    struct Row {
        std::uint16_t status;
        Headers headers;
        std::string body;
        core::ApiError expected;
    };
    // A 429 whose body is not a v2 body becomes the core RateLimit error, and its Retry-After is
    // dropped. A 400 with a message member becomes Validation. A body that is not JSON, or is
    // empty, gives the core Api error with that text.
    const Row rows[] = {
        {500, {}, "upstream exploded", core::ApiError::Api{500, "upstream exploded"}},
        {429,
         {{"Retry-After", "3"}},
         R"({"error":"too many"})",
         core::ApiError::RateLimit{"too many"}},
        {400, {}, R"({"message":"bad limit"})", core::ApiError::Validation{"bad limit"}},
        {503, {}, "", core::ApiError::Api{503, ""}},
        // A v2 body lacking its trace id is no v2 body.
        {404,
         {},
         R"({"error":"e","code":"not_found","retryable":false})",
         core::ApiError::Api{404, "e"}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.body);
        EXPECT_EQ(from_response(row.status, row.headers, row.body), DataApiError(row.expected));
    }
}

TEST(V2ErrorBody, WhatReadsAsTheBody) {
    // Four members are required; parameter is optional, and a null parameter counts as absent.
    const std::string base = R"("error":"bad limit","code":"invalid_request","retryable":false,)"
                             R"("trace_id":"T1")";
    const V2Error invalid{400, ErrorCode::InvalidRequest, "bad limit", "T1", false, {}, {}};
    struct Row {
        std::string body;
        std::optional<V2Error> expected;
    };
    // Accepted: unknown members at any depth, trailing white space, the array form in the order
    // error, code, retryable, trace id, then parameter, and a code written as a one-key object. An
    // unrecognised code string, even a mis-cased one, reads as Unknown. Rejected: a code that is
    // not a string, a missing trace id, a string retryable, a repeated key, and any text after the
    // value.
    const Row rows[] = {
        {"{" + base + "}", invalid},
        {"{" + base + R"(,"parameter":null})", invalid},
        {"{" + base + R"(,"extra":{"deep":[1,{"x":null}]}} )" + "\n", invalid},
        {"{" + base + R"(,"parameter":"limit"})",
         V2Error{400, ErrorCode::InvalidRequest, "bad limit", "T1", false, "limit", {}}},
        {R"(["bad limit","invalid_request",false,"T1"])", invalid},
        {R"(["bad limit",{"invalid_request":null},false,"T1","limit"])",
         V2Error{400, ErrorCode::InvalidRequest, "bad limit", "T1", false, "limit", {}}},
        {R"({"error":"e","code":"Not_Found","retryable":true,"trace_id":"t"})",
         V2Error{400, ErrorCode::Unknown, "e", "t", true, {}, {}}},
        {R"({"error":"e","code":"unknown","retryable":true,"trace_id":"t"})",
         V2Error{400, ErrorCode::Unknown, "e", "t", true, {}, {}}},
        {R"(["bad limit","invalid_request",false])", std::nullopt},
        {R"({"error":"e","code":"internal","retryable":false})", std::nullopt},
        {R"({"error":"e","code":"internal","retryable":"false","trace_id":"t"})", std::nullopt},
        {R"({"error":"e","error":"e","code":"internal","retryable":false,"trace_id":"t"})",
         std::nullopt},
        {R"({"error":"e","code":7,"retryable":false,"trace_id":"t"})", std::nullopt},
        {"{" + base + "} x", std::nullopt},
        {"{" + base + "}{}", std::nullopt},
        {"", std::nullopt},
        {"null", std::nullopt},
        {R"("bad limit")", std::nullopt},
        {"<html>502</html>", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.body);
        // The status is passed through untouched and no Retry-After is given, so the delay stays
        // empty.
        EXPECT_EQ(V2Error::from_parts(400, std::nullopt, row.body), row.expected);
    }
}

TEST(V2ErrorBody, RetryAfterSeconds) {
    using tessivar_data::v2::error::retry_after_seconds;
    struct Row {
        const char* text;
        std::optional<Duration> expected;
    };
    // A leading sign and White_Space characters, multi-byte ones included, are allowed around the
    // number; a sign on zero is harmless, but a negative delay is refused. 1e-400 underflows a
    // double and reads as zero, while 1e400 overflows and is refused. 18446744073709549568, the
    // largest double below 2^64, is kept whole; 2^64 itself and 1e20 reach the limit and are
    // refused. NaN, inf, hex, units, a bare point, a dangling exponent and an HTTP date are not
    // plain numbers.
    const Row rows[] = {
        {"5", Duration{5, 0}},
        {"1.5", Duration{1, 500'000'000}},
        {" 5 ", Duration{5, 0}},
        {"\t5\xE2\x80\x83", Duration{5, 0}},  // a tab before, an em space after
        {"+5", Duration{5, 0}},
        {"5e0", Duration{5, 0}},
        {"5.", Duration{5, 0}},
        {".5", Duration{0, 500'000'000}},
        {"0", Duration{0, 0}},
        {"-0", Duration{0, 0}},
        {"1e-400", Duration{0, 0}},
        // 1/1024 s and 3/1024 s lie halfway between two nanoseconds: the even one wins.
        {"0.0009765625", Duration{0, 976'562}},
        {"0.0029296875", Duration{0, 2'929'688}},
        {"0.1", Duration{0, 100'000'000}},
        {"18446744073709549568", Duration{18446744073709549568u, 0}},
        {"18446744073709551616", std::nullopt},
        {"1e20", std::nullopt},
        {"1e400", std::nullopt},
        {"-1", std::nullopt},
        {"NaN", std::nullopt},
        {"inf", std::nullopt},
        {"5s", std::nullopt},
        {"0x10", std::nullopt},
        {"1e", std::nullopt},
        {".", std::nullopt},
        {"", std::nullopt},
        {"Wed, 21 Oct 2015 07:28:00 GMT", std::nullopt},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(retry_after_seconds(row.text), row.expected);
    }
    // An unusable delay never decides whether the body is a v2 error body.
    const auto body = V2Error::from_parts(
        503, "soon", R"({"error":"e","code":"internal","retryable":true,"trace_id":"t"})");
    ASSERT_TRUE(body);
    // soon is no number, so retry_after_seconds gives nothing and the field stays empty.
    EXPECT_FALSE(body->retry_after);
}

}  // namespace
