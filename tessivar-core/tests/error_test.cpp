#include <gtest/gtest.h>

#include "tessivar_core/error.hpp"

namespace {

using tessivar_core::error::ApiError;

TEST(ApiErrorDisplay, EachCaseHasItsText) {
    struct Row {
        ApiError error;
        std::string text;
    };
    const Row rows[] = {
        {ApiError::Api{404, "not found"}, "API error: 404 - not found"},
        {ApiError::Authentication{""}, "Authentication failed: "},
        {ApiError::Validation{"bad"}, "Validation error: bad"},
        {ApiError::RateLimit{"slow down"}, "Rate limit exceeded: slow down"},
        {ApiError::Timeout{}, "Request timeout"},
        {ApiError::Network{tessivar_core::http::HttpError::Kind::Request,
                           "https://h.invalid/x?a=1"},
         "Network error: error sending request for url (https://h.invalid/x?a=1)"},
        {ApiError::Network{tessivar_core::http::HttpError::Kind::Builder, std::nullopt},
         "Network error: builder error"},
        {ApiError::Network{tessivar_core::http::HttpError::Kind::Body,
                           "http://alice:s3cret@h.invalid:8080/x"},
         "Network error: request or response body error for url "
         "(http://alice:xxxxx@h.invalid:8080/x)"},
        {ApiError::Serialization{"expected value", 1, 1},
         "Serialization error: expected value at line 1 column 1"},
        {ApiError::Url{tessivar_core::url::UrlError::RelativeUrlWithoutBase},
         "URL error: relative URL without a base"},
    };
    for (const auto& row : rows) EXPECT_EQ(row.error.to_string(), row.text);
}

TEST(ApiErrorDisplay, DebugFormNamesTheCase) {
    EXPECT_EQ(ApiError(ApiError::Api{404, "a \"b\""}).debug_string(),
              R"(Api { status: 404, message: "a \"b\"" })");
    EXPECT_EQ(ApiError(ApiError::Timeout{}).debug_string(), "Timeout");
    EXPECT_EQ(ApiError(ApiError::RateLimit{"x"}).debug_string(), R"(RateLimit("x"))");
    EXPECT_EQ(ApiError(ApiError::Network{tessivar_core::http::HttpError::Kind::Request,
                                         "https://u:p@h.invalid/"})
                  .debug_string(),
              R"x(Network("error sending request for url (https://u:xxxxx@h.invalid/)"))x");
}

}  // namespace
