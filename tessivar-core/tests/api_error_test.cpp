#include <gtest/gtest.h>

#include "tessivar_core/error.hpp"
#include "tessivar_core/http/response.hpp"
#include "tessivar_testing/run.hpp"

namespace {

using tessivar_core::error::ApiError;

TEST(FromStatusAndBody, PicksTheCaseAndTheMessage) {
    struct Row {
        std::uint16_t status;
        std::string body;
        std::string text;
    };
    const Row rows[] = {
        {404, R"({"error":"not found","message":"other"})", "API error: 404 - not found"},
        {429, R"({"message":"slow down"})", "Rate limit exceeded: slow down"},
        {400, R"({"error":{"code":1},"message":"m"})",
         R"(Validation error: {"error":{"code":1},"message":"m"})"},
        {400, R"({"error":null,"message":"m"})",
         R"(Validation error: {"error":null,"message":"m"})"},
        {403, "", "Authentication failed: "},
        {401, R"( {"error":"bad key"} )", "Authentication failed: bad key"},
        {408, R"({"error":"x"})", "Request timeout"},
        {422, R"({"error":"unprocessable"})", "API error: 422 - unprocessable"},
        {500, "Internal Server Error", "API error: 500 - Internal Server Error"},
        {502, R"("quoted")", R"(API error: 502 - "quoted")"},
        {503, R"({"error":"a\nb\u00e9"})", "API error: 503 - a\nb\xC3\xA9"},
        {425, R"({"other":1})", R"(API error: 425 - {"other":1})"},
        {500, R"({"error":"x"} trailing)", R"(API error: 500 - {"error":"x"} trailing)"},
        {500, "[1,2]", "API error: 500 - [1,2]"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(ApiError::from_status_and_body(row.status, row.body).to_string(), row.text)
            << row.status << " " << row.body;
    }
    EXPECT_EQ(ApiError::from_status_and_body(404, R"({"error":"nf"})"),
              ApiError(ApiError::Api{404, "nf"}));
}

TEST(FromResponse, ReadsTheBodyAsLossyText) {
    auto answer = tessivar_core::http::Response::canned(500, {}, "bad \xFF byte");
    const ApiError error = test::run(ApiError::from_response(std::move(answer)));
    EXPECT_EQ(error.to_string(), "API error: 500 - bad \xEF\xBF\xBD byte");
}

}  // namespace
