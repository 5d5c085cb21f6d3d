/*
 * Drives the CLOB client against a local RecordingServer. The server answers with responses
 * scripted by path and records each request line. written() renders a result as compact JSON of
 * the decoded record, or as "error:" plus the error text, so decoding, default nulls and error
 * mapping are compared as strings. Tests cover each market operation's request line and body,
 * escaping of a condition id into one path segment, and the mapping of HTTP and decoding failures.
 * They also cover the health probe skipping retries, pause and permits, and how Clob instances
 * share or separate their limiters and HTTP clients.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <vector>

#include "tessivar_clob/client.hpp"
#include "tessivar_testing/recording_server.hpp"
#include "tessivar_testing/run.hpp"

namespace {

using namespace std::chrono_literals;
using namespace tessivar_clob;
namespace json = tessivar_core::json;
using api::markets::Markets;
using test::RecordingServer;
using types::OrderSide;

// Re-serialising shows fields the server left out as null and members in key order, as
// kMarketWritten does.
template <class T>
std::string written(const tessivar_core::Result<T, ClobError>& result) {
    return result ? json::to_string(json::to_value(*result))
                  : "error: " + result.error().to_string();
}
template <class T>
std::string run(boost::asio::awaitable<tessivar_core::Result<T, ClobError>> task) {
    return written(test::run(std::move(task)));
}

const std::string kMarket =
    R"({"condition_id":"c","tokens":[],"active":true,"closed":false,"archived":false})";
const std::string kMarketWritten =
    R"({"accepting_orders":null,"active":true,"archived":false,"category":null,"closed":false,)"
    R"("condition_id":"c","description":null,"enable_order_book":null,"end_date_iso":null,)"
    R"("minimum_order_size":null,"minimum_tick_size":null,"neg_risk":null,)"
    R"("neg_risk_market_id":null,"question":null,"question_id":null,"rewards":null,"tokens":[]})";

struct EndpointFixture : ::testing::Test {
    RecordingServer server;
    // false is the non-testnet flag; true selects chain 80002, as a later test shows.
    Clob clob = Clob::from_settings({server.url(), false});
    // Taken once per test, so every call below goes through the clob's shared client.
    Markets markets = clob.markets();
};

TEST_F(EndpointFixture, EachOperationSendsItsRequestAndDecodesItsRecord) {
    server.script("/markets/0xc1", {{200, kMarket}});
    // Scripts are matched by path without the query, so /markets answers both list and
    // get_by_token_ids.
    server.script("/markets", {{200, R"({"data":[)" + kMarket + R"(],"next_cursor":"LTE="})"}});
    server.script("/sampling-markets", {{200, R"({"data":[]})"}});
    server.script("/simplified-markets", {{200, R"({"data":[]})"}});
    server.script("/sampling-simplified-markets", {{200, R"({"data":[]})"}});
    server.script(
        "/book",
        {{200,
          R"({"market":"m","asset_id":"t1","bids":[{"price":"0.50","size":"10"}],"asks":[],"timestamp":"1","hash":"h"})"}});
    server.script("/price", {{200, R"({"price":"0.52"})"}});
    server.script("/midpoint", {{200, R"({"mid":"0.5"})"}});
    server.script("/spread", {{200, R"({"spread":"0.02"})"}});
    server.script("/fee-rate", {{200, R"({"base_fee":30})"}});
    server.script("/neg-risk", {{200, R"({"neg_risk":false})"}});
    server.script("/tick-size", {{200, R"({"minimum_tick_size":0.01})"}});
    server.script("/last-trade-price", {{200, R"({"price":"0.4","side":"BUY"})"}});
    server.script("/prices-history", {{200, R"({"history":[{"t":1,"p":0.5}]})"}});
    server.script("/calculate-price", {{200, R"({"price":"0.61"})"}});

    struct Row {
        std::function<std::string()> call;
        std::string line;
        std::string result;
    };
    const std::string listing = R"({"data":[)" + kMarketWritten + R"(],"next_cursor":"LTE="})";
    // next_cursor comes back null because the scripted bodies leave it out.
    const std::string empty_listing = R"({"data":[],"next_cursor":null})";
    // Rows with an empty expected result check only the request line; an empty token id still
    // sends token_id= with no value. A space in a query value becomes +, as t+2 shows. The numeric
    // tick size 0.01 is written back as the string "0.01". calculate_price is awaited without
    // send() and is the only POST.
    const Row rows[] = {
        {[&] { return run(markets.get("0xc1").send()); }, "GET /markets/0xc1", kMarketWritten},
        {[&] {
             // Duplicate ids go out unchanged, each as its own pair in the given order; an empty
             // list sends no query.
             return run(markets.get_by_token_ids({"1", "2", "1"}).send());
         },
         "GET /markets?clob_token_ids=1&clob_token_ids=2&clob_token_ids=1", listing},
        {[&] { return run(markets.get_by_token_ids({}).send()); }, "GET /markets", listing},
        {[&] { return run(markets.list().send()); }, "GET /markets", listing},
        {[&] { return run(markets.sampling().send()); }, "GET /sampling-markets", empty_listing},
        {[&] { return run(markets.simplified().send()); }, "GET /simplified-markets",
         empty_listing},
        {[&] { return run(markets.sampling_simplified().send()); },
         "GET /sampling-simplified-markets", empty_listing},
        {[&] { return run(markets.order_book("t1").send()); }, "GET /book?token_id=t1",
         R"({"asks":[],"asset_id":"t1","bids":[{"price":"0.50","size":"10"}],"hash":"h",)"
         R"("last_trade_price":null,"market":"m","min_order_size":null,"neg_risk":null,)"
         R"("tick_size":null,"timestamp":"1"})"},
        {[&] { return run(markets.order_book("").send()); }, "GET /book?token_id=", ""},
        {[&] { return run(markets.price("t1", OrderSide::Buy).send()); },
         "GET /price?token_id=t1&side=BUY", R"({"price":"0.52"})"},
        {[&] { return run(markets.price("t 2", OrderSide::Sell).send()); },
         "GET /price?token_id=t+2&side=SELL", R"({"price":"0.52"})"},
        {[&] { return run(markets.midpoint("t1").send()); }, "GET /midpoint?token_id=t1",
         R"({"mid":"0.5"})"},
        {[&] { return run(markets.spread("t1").send()); }, "GET /spread?token_id=t1",
         R"({"ask":null,"bid":null,"spread":"0.02","token_id":null})"},
        {[&] { return run(markets.fee_rate("t1").send()); }, "GET /fee-rate?token_id=t1",
         R"({"base_fee":30})"},
        {[&] { return run(markets.neg_risk("t1").send()); }, "GET /neg-risk?token_id=t1",
         R"({"neg_risk":false})"},
        {[&] { return run(markets.tick_size("t1").send()); }, "GET /tick-size?token_id=t1",
         R"({"minimum_tick_size":"0.01"})"},
        {[&] { return run(markets.last_trade_price("t1").send()); },
         "GET /last-trade-price?token_id=t1",
         R"({"last_trade_price":null,"price":"0.4","side":"BUY","timestamp":null,"token_id":null})"},
        {[&] { return run(markets.prices_history("t1").send()); }, "GET /prices-history?market=t1",
         R"({"history":[{"p":0.5,"t":1}]})"},
        {[&] { return run(markets.calculate_price("t1", OrderSide::Sell, "100")); },
         "POST /calculate-price", R"({"price":"0.61"})"},
    };
    for (const auto& row : rows) {
        // Cleared each row, so each call must leave exactly one line; a retry or extra request
        // would show as a second.
        server.clear();
        const std::string result = row.call();
        if (!row.result.empty()) {
            EXPECT_EQ(result, row.result) << row.line;
        }
        const auto lines = server.lines();
        ASSERT_EQ(lines.size(), 1u) << row.line;
        EXPECT_EQ(lines[0], row.line);
    }
    // Because of the clear in each iteration, only the last row's POST remains. Its body is
    // compact, with keys in order.
    const auto calculated = server.received();
    EXPECT_EQ(calculated[0].body, R"({"amount":"100","side":"SELL","token_id":"t1"})");
    // The request code sets content-type in lower case; this lookup by Content-Type must still
    // find it.
    EXPECT_EQ(calculated[0].header("Content-Type"), "application/json");
}

TEST_F(EndpointFixture, ConditionIdsAreOnePathSegment) {
    server.script("/markets/", {{200, kMarket}});
    // Unreserved characters pass through. /, space, %, ?, # and non-ASCII bytes are
    // percent-encoded, so an id cannot add a segment, query or fragment.
    const std::pair<std::string, std::string> rows[] = {
        {"0xAb-._~9", "GET /markets/0xAb-._~9"},
        {"a/b c", "GET /markets/a%2Fb%20c"},
        {"100%", "GET /markets/100%25"},
        {"\xC3\xA9?#", "GET /markets/%C3%A9%3F%23"},
        {"", "GET /markets/"},
        // A key of dots alone has them escaped: it stays a segment of its route.
        {".", "GET /markets/%2E"},
        {"..", "GET /markets/%2E%2E"},
        {"...", "GET /markets/..."},
    };
    for (const auto& [id, line] : rows) {
        server.clear();
        // The result is ignored; only the request line is compared.
        test::run(markets.get(id).send());
        EXPECT_EQ(server.lines(), std::vector<std::string>{line}) << id;
    }
}

TEST_F(EndpointFixture, FailuresComeBackAsClobErrors) {
    server.script("/markets/gone", {{404, R"({"error":"market not found"})"}});
    server.script("/price", {{400, R"({"error":"Invalid side"})"}});
    server.script("/midpoint", {{200, R"({"mid":0.5})"}});
    // A 404 becomes an API error with the status and the body's error text, while a 400 becomes a
    // validation error.
    EXPECT_EQ(run(markets.get("gone").send()), "error: API error: 404 - market not found");
    EXPECT_EQ(run(markets.price("t", OrderSide::Buy).send()),
              "error: Validation error: Invalid side");
    // mid arrives as a number where the record wants a string, so decoding fails. Only a
    // 55-character prefix is compared, so the rest of the decoder's message may vary.
    EXPECT_EQ(run(markets.midpoint("t").send()).substr(0, 55),
              "error: Serialization error: invalid type: floating poin");
}

// ping returns an elapsed duration on success, so any success renders as ok.
std::string ping(const api::health::Health& health) {
    auto result = test::run(health.ping());
    return result ? "ok" : "error: " + result.error().to_string();
}

TEST_F(EndpointFixture, ServerTimeIsAnIntegerAndPingTimesTheBaseUrl) {
    server.script("/time", {{200, "1700000000"}});
    // The bare number from /time is wrapped as a record with a time member.
    EXPECT_EQ(run(clob.health().server_time().send()), R"({"time":1700000000})");

    server.script("/", {{204, ""}});
    server.clear();
    auto elapsed = test::run(clob.health().ping());
    ASSERT_TRUE(elapsed);
    EXPECT_GE(elapsed->count(), 0);
    // ping sends a GET to the base URL itself.
    EXPECT_EQ(server.lines(), std::vector<std::string>{"GET /"});

    server.script("/", {{503, R"({"error":"maintenance"})"}});
    EXPECT_EQ(ping(clob.health()), "error: API error: 503 - maintenance");
    // A 429 to a probe is neither retried nor a reason to pause the client.
    server.script("/", {{429, R"({"error":"slow"})"}});
    server.clear();
    // The single recorded line and the empty paused_until show that rule in effect.
    EXPECT_EQ(ping(clob.health()), "error: Rate limit exceeded: slow");
    EXPECT_EQ(server.lines().size(), 1u);
    EXPECT_EQ(clob.http_client().rate_limiter()->paused_until(), std::nullopt);
}

TEST_F(EndpointFixture, PingSkipsThePauseAndThePermits) {
    server.script("/", {{200, "ignored"}});
    const auto& limiter = *clob.http_client().rate_limiter();
    // The global pause is set an hour ahead, and eight concurrency permits stay held in taken
    // until the test ends. A ping that waited on either would not come back promptly.
    limiter.pause_until(limiter.clock().now() + 1h);
    std::vector<tessivar_core::client::Permit> taken;
    test::run([&]() -> boost::asio::awaitable<void> {
        for (int i = 0; i < 8; ++i)
            taken.push_back(co_await clob.http_client().acquire_concurrency());
    }());
    EXPECT_EQ(ping(clob.health()), "ok");
}

TEST(ClobClient, PublicClientTalksToTheConfiguredHostOnChain137) {
    const Clob clob = Clob::public_client();
    EXPECT_EQ(clob.chain_id(), 137u);
    // The public client's base URL is tessivar_core::hosts::clob, and it has no account.
    EXPECT_EQ(clob.http_client().base_url(),
              tessivar_core::url::Url::parse(tessivar_core::hosts::clob).value());
    EXPECT_FALSE(clob.account().has_value());
    EXPECT_EQ(clob.signer_limiter().tier(), tessivar_core::signer_limit::Tier::Standard);
    EXPECT_EQ(clob.signer_limiter().status(), tessivar_core::signer_limit::RateLimitStatus{});
    EXPECT_EQ(clob.markets().chain_id(), 137u);

    // The testnet flag changes only the chain id; the base URL stays the host given.
    const Clob testnet = Clob::from_settings({std::string(tessivar_core::hosts::clob), true});
    EXPECT_EQ(testnet.chain_id(), 80002u);
    EXPECT_EQ(testnet.http_client().base_url(), clob.http_client().base_url());
}

TEST(ClobClient, NamespacesShareTheirClientsLimitsAndClientsShareNothing) {
    const Clob one = Clob::public_client();
    const Clob two = Clob::public_client();
    const auto a = one.markets().client();
    const auto b = one.health().client();
    // Compared by identity: namespaces of one Clob share the global limiter, concurrency and HTTP
    // client, while a second Clob has its own of each.
    EXPECT_EQ(&a.rate_limiter()->global(), &b.rate_limiter()->global());
    EXPECT_EQ(a.concurrency(), b.concurrency());
    EXPECT_EQ(&a.http(), &b.http());
    EXPECT_NE(&two.markets().client().rate_limiter()->global(), &a.rate_limiter()->global());
    EXPECT_NE(two.markets().client().concurrency(), a.concurrency());
    EXPECT_NE(&two.markets().client().http(), &a.http());
}

TEST(ClobClient, AClientThatCannotBeBuiltIsAFault) {
    try {
        // An unparsable host throws std::runtime_error from inside from_settings instead of
        // returning an error.
        Clob::from_settings({"not a url", false});
        FAIL() << "built";
    } catch (const std::runtime_error& e) {
        // rfind from position 0 returns 0 only when the message starts with the prefix, which
        // names the URL failure.
        EXPECT_EQ(
            std::string(e.what()).rfind("called `Result::unwrap()` on an `Err` value: Api(Url(", 0),
            0u)
            << e.what();
    }
}

}  // namespace
