/*
 * Checks the Data API client end to end against a local recording server. Each test registers
 * canned answers by path, sends requests through the builders, and checks two things: the decoded
 * result or error text, and the exact request targets the server logged in order. Coverage
 * includes query encoding, null and empty bodies, v1 versus v2 error bodies, reader failures with
 * their place, and the health probe's timing. It also checks how the probe handles the base URL's
 * path and query, and what happens when nothing is listening on the port.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "fixtures.hpp"
#include "tessivar_data/client.hpp"
#include "tessivar_testing/recording_server.hpp"
#include "tessivar_testing/records.hpp"
#include "tessivar_testing/run.hpp"
#include "tessivar_testing/server.hpp"

namespace {

using namespace std::chrono_literals;
using namespace test_support;
namespace types = tessivar_data::types;
using tessivar_data::client::DataApi;
using tessivar_data::error::DataApiError;
using tessivar_data::v2::error::Duration;
using tessivar_data::v2::error::ErrorCode;
using tessivar_data::v2::error::V2Error;
using Targets = std::vector<std::string>;
using test::RecordingServer;
using test::run;

// Builds a client whose only setting is the base URL. The `build()` result is dereferenced
// unchecked, so a URL the builder refuses would end the test here rather than fail an assertion.
DataApi data_api_at(const std::string& url) {
    auto builder = DataApi::builder();
    builder.base_url = url;
    return *std::move(builder).build();
}

// The text of the error a send ended with, or "ok".
template <class R>
std::string outcome(const R& result) {
    // Gives assertion messages the failure text; a success prints as the fixed word "ok".
    return result ? std::string("ok") : result.error().to_string();
}

// `server` is declared before `api` so that it is constructed first and `server.url()` is valid
// when `api` is initialised.
class DataSends : public testing::Test {
  protected:
    RecordingServer server;
    DataApi api = data_api_at(server.url());
};

// Six routes in one test; the final target list checks their order and exact query text.
TEST_F(DataSends, RoutesSendTheirQueryAndDecodeTheAnswer) {
    server.answer("/holders", {200, fixtures::kHolders});
    server.answer("/trades", {200, fixtures::kTrades});
    server.answer("/traded", {200, R"({"user":"0x1","traded":12})"});
    server.answer("/live-volume", {200, fixtures::kLiveVolume});
    server.answer("/v1/builders/volume", {200, fixtures::kBuilderVolume});

    // The two market ids are joined with a comma. The space becomes '+' and the comma becomes %2C,
    // giving "market=A+b%2CC". A `min_balance` of 0 is still sent.
    const std::vector<std::string> markets{"A b", "C"};
    auto holders = run(std::move(api.holders().list(markets).min_balance(0)).send());
    ASSERT_TRUE(holders) << outcome(holders);
    ASSERT_EQ(holders->size(), 2u);
    EXPECT_EQ(holders->at(0).holders.at(1).proxy_wallet, "0x77");

    // The wallet form and the exchange form with a user filter must produce the same target and
    // the same decoded value.
    auto wallet = run(std::move(api.user("0x1").trades().side(types::TradeSide::Buy)).send());
    auto exchange =
        run(std::move(api.trades().list().user("0x1").side(types::TradeSide::Buy)).send());
    ASSERT_TRUE(wallet) << outcome(wallet);
    ASSERT_TRUE(exchange) << outcome(exchange);
    EXPECT_EQ(json::to_value(*wallet), json::to_value(*exchange));

    auto traded = run(api.user("0x1").traded());
    ASSERT_TRUE(traded) << outcome(traded);
    EXPECT_EQ(traded->traded, 12u);

    // The largest 64-bit unsigned id must reach the query in full, with no truncation or sign
    // change.
    auto live = run(api.live_volume().get(18446744073709551615u));
    ASSERT_TRUE(live) << outcome(live);
    EXPECT_EQ(live->at(0).markets.size(), 2u);

    auto volume =
        run(std::move(api.builders().volume().time_period(types::LeaderboardPeriod::Month)).send());
    ASSERT_TRUE(volume) << outcome(volume);

    EXPECT_EQ(server.targets(), (Targets{
                                    "/holders?market=A+b%2CC&minBalance=0",
                                    "/trades?user=0x1&side=BUY",
                                    "/trades?user=0x1&side=BUY",
                                    "/traded?user=0x1",
                                    "/live-volume?id=18446744073709551615",
                                    "/v1/builders/volume?timePeriod=MONTH",
                                }));
}

// A body of literal null, with surrounding whitespace, decodes as an empty list, not an error. An
// empty market list adds no query at all.
TEST_F(DataSends, HoldersNullAnswerIsTheEmptyList) {
    server.answer("/holders", {200, " null\n"});
    auto holders = run(api.holders().list({}).send());
    ASSERT_TRUE(holders) << outcome(holders);
    EXPECT_TRUE(holders->empty());
    EXPECT_EQ(server.targets(), Targets{"/holders"});
}

// A failed answer on a v1 route: a v2 error body is read as such, with its Retry-After
// delay; anything else becomes the core error of its status and body. A 2xx body that
// does not decode fails as a whole, with the reader's message and place.
TEST_F(DataSends, FailedAnswers) {
    // The body matches the v2 error shape. The Retry-After text "1.25" becomes `Duration{1,
    // 250'000'000}`, that is 1 second plus 250,000,000 nanoseconds.
    server.answer("/value", {400,
                             R"({"error":"bad address","code":"invalid_request",)"
                             R"("retryable":false,"trace_id":"tr-1","parameter":"user"})",
                             {{"Retry-After", "1.25"}}});
    auto value = run(api.user("nope").positions_value().send());
    ASSERT_FALSE(value);
    EXPECT_EQ(value.error(),
              DataApiError(V2Error{400, ErrorCode::InvalidRequest, "bad address", "tr-1", false,
                                   "user", Duration{1, 250'000'000}}));
    // The text form leaves out the parameter, the retryable flag and the delay; it shows only
    // status, code, message and trace id.
    EXPECT_EQ(value.error().to_string(),
              "Data API 400 invalid_request: bad address (trace_id tr-1)");

    // A body that is not a v2 error is kept verbatim after the status.
    server.answer("/oi", {502, "<html>Bad Gateway</html>"});
    EXPECT_EQ(outcome(run(api.open_interest().get().send())),
              "API error: 502 - <html>Bad Gateway</html>");

    // The first array element fails, so the 7 is never reached. Column 20 is that element's
    // closing brace: `[` is column 1 and `{` is column 2.
    server.answer("/activity", {200, R"([{"proxyWallet":"w"}, 7])"});
    EXPECT_EQ(outcome(run(api.user("w").activity().send())),
              "Serialization error: missing field `timestamp` at line 1 column 20");

    // An empty 200 body is a reader failure at column 0, not an empty result.
    server.answer("/positions", {200, ""});
    EXPECT_EQ(outcome(run(api.user("w").list_positions().send())),
              "Serialization error: EOF while parsing a value at line 1 column 0");
}

// The probe asks for the base URL itself, path included, and only once whatever the
// answer; its result is the time to the answer's head.
TEST_F(DataSends, HealthProbe) {
    // The base URL's path and its "?x=1" query are both kept in the probe's target, as the last
    // check shows.
    const DataApi nested = data_api_at(server.url("/api/v1?x=1"));
    server.answer("/api/v1", {200, "ok"});
    ASSERT_EQ(outcome(run(nested.health().ping())), "ok");

    // A 429 names only the body's error text.
    server.answer("/", {429, R"({"error":"slow down"})", {{"Retry-After", "1"}}});
    EXPECT_EQ(outcome(run(api.health().ping())), "Rate limit exceeded: slow down");
    // No pause was started: the next request goes out at once.
    EXPECT_FALSE(api.http().rate_limiter()->paused_until());

    // Even on the probe, a 503 with a v2 body reads as a v2 error. Only one request goes out, so
    // it is not repeated.
    server.answer("/", {503, R"({"error":"M","code":"dependency_unavailable",)"
                             R"("retryable":true,"trace_id":"t"})"});
    EXPECT_EQ(outcome(run(api.health().ping())),
              "Data API 503 dependency_unavailable: M (trace_id t)");

    EXPECT_EQ(server.targets(), (Targets{"/api/v1?x=1", "/", "/"}));
}

// The handler sleeps 150 ms before answering, so the measured time cannot be below that. The 60 s
// bound only rules out a wrong clock or unit.
TEST(DataHealth, MeasuresTheTimeToTheAnswersHead) {
    test::Server slow;
    slow->Get("/", [](const httplib::Request&, httplib::Response& response) {
        std::this_thread::sleep_for(150ms);
        response.set_content("ok", "text/plain");
    });
    slow.start();
    auto elapsed = run(data_api_at(slow.url()).health().ping());
    ASSERT_TRUE(elapsed) << outcome(elapsed);
    EXPECT_GE(*elapsed, 150ms);
    EXPECT_LT(*elapsed, 60s);
}

TEST(DataSendFailures, NoServerIsANetworkError) {
    // `test::closed_port()` supplies a port with nothing listening. The connect failure must
    // arrive as the core Network error, wrapped in the Api case.
    const DataApi api = data_api_at("http://127.0.0.1:" + std::to_string(test::closed_port()));
    auto result = run(api.health().ping());
    ASSERT_FALSE(result);
    ASSERT_TRUE(result.error().is<DataApiError::Api>());
    EXPECT_TRUE(
        result.error().get<DataApiError::Api>()->is<tessivar_core::error::ApiError::Network>());
}

}  // namespace
