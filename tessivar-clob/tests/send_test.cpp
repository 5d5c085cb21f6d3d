/*
 * Checks Request::send end to end against local test servers. It covers which methods carry a
 * body, how the path and query form the URL, which statuses are retried, how failed answers map to
 * errors, how responses are decoded, and which headers go out. make_client builds an HttpClient
 * with fast retries and a permissive rate limiter. make wraps a path and method in a Request, and
 * send runs it to completion and flattens the result into one string. RecordingServer answers each
 * path from a script and records what it got, so most tests check both the result and the recorded
 * requests.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "tessivar_clob/request/request.hpp"
#include "tessivar_testing/recording_server.hpp"
#include "tessivar_testing/run.hpp"
#include "tessivar_testing/server.hpp"

namespace {

using namespace std::chrono_literals;
using namespace tessivar_clob;
namespace core = tessivar_core;
namespace json = tessivar_core::json;
using core::client::HttpClient;
using core::http::Method;
using request::Request;
using test::Answer;
using test::RecordingServer;

// A client like the CLOB's, but with retries measured in milliseconds.
HttpClient make_client(const std::string& base_url) {
    core::client::HttpClientBuilder builder;
    builder.base_url = base_url;
    builder.max_concurrent = 8;
    builder.retry_config = {5, 50, 3};
    // A global limit of 100000 per 10 s with no per-path rows keeps the limiter from slowing the
    // tests.
    builder.rate_limiter = core::rate_limit::RateLimiter(100000, 10s, {});
    auto client = std::move(builder).build();
    EXPECT_TRUE(client);
    return std::move(*client);
}

Request<json::Value> make(const HttpClient& client, std::string path, Method method = Method::Get) {
    return Request<json::Value>(client.clone(), std::move(path), method, 137);
}

// Either compact JSON or the error's display text after "error: ", so each test compares one
// string.
std::string outcome(const core::Result<json::Value, ClobError>& result) {
    return result ? json::to_string(*result) : "error: " + result.error().to_string();
}

std::string send(Request<json::Value> request) {
    return outcome(test::run(std::move(request).send()));
}

TEST(ClobSend, BodyAndContentTypeGoOnlyWithPostPutAndDelete) {
    RecordingServer server;
    server.script("/x", {{200, "{}"}});
    const HttpClient client = make_client(server.url());
    // Members are added as b then a, but the body that is sent lists a first.
    const json::Value body = json::Object::from_members({{"b", 1}, {"a", "x y"}});

    // (The test server cannot take a PUT without a length, so that one is left out.)
    struct Row {
        Method method;
        bool with_body;
        bool carries;
    };
    // GET never sends the body even when one is set; POST, PUT and DELETE send it, with a
    // Content-Type, only when one is set.
    const Row rows[] = {
        {Method::Get, true, false},     {Method::Get, false, false}, {Method::Post, true, true},
        {Method::Post, false, false},   {Method::Put, true, true},   {Method::Delete, true, true},
        {Method::Delete, false, false},
    };
    for (const auto& row : rows) {
        auto request = make(client, "/x", row.method);
        if (row.with_body) request.body = body;
        EXPECT_EQ(send(std::move(request)), "{}");
    }
    const auto received = server.received();
    ASSERT_EQ(received.size(), std::size(rows));
    for (std::size_t i = 0; i < received.size(); ++i) {
        const auto& r = received[i];
        EXPECT_EQ(r.method, core::http::to_string(rows[i].method));
        EXPECT_EQ(r.body, rows[i].carries ? R"({"a":"x y","b":1})" : "") << r.method << " " << i;
        EXPECT_EQ(r.count("Content-Type"), rows[i].carries ? 1u : 0u) << r.method << " " << i;
        if (rows[i].carries) {
            EXPECT_EQ(r.header("Content-Type"), "application/json");
        }
        // Without auth, no signing header goes out.
        EXPECT_EQ(r.count("POLY_ADDRESS"), 0u);
    }
}

TEST(ClobSend, RefusesOtherMethodsWithoutSending) {
    RecordingServer server;
    const HttpClient client = make_client(server.url());
    for (Method method : {Method::Patch, Method::Head, Method::Options}) {
        EXPECT_EQ(send(make(client, "/x", method)),
                  "error: Validation error: Unsupported HTTP method");
    }
    EXPECT_TRUE(server.received().empty());
    // The permit went back: a full round of requests still passes.
    server.script("/x", {{200, "1"}});
    // Nine sequential sends exceed the eight concurrency permits, so they all pass only if every
    // earlier send, the refused ones included, gave its permit back.
    for (int i = 0; i < 9; ++i) EXPECT_EQ(send(make(client, "/x")), "1");
}

TEST(ClobSend, QueryPairsFollowThePathInOrderAndNeverAccumulate) {
    RecordingServer server;
    // The first send meets the scripted 429 and is retried into the 200, which is why the expected
    // list starts with two bare lines.
    server.script("/markets", {{429, "{}"}, {200, "[]"}});
    const HttpClient client = make_client(server.url());
    EXPECT_EQ(send(make(client, "/markets")), "[]");
    auto request = make(client, "/markets");
    // Repeated keys keep their order, duplicates included.
    for (const char* id : {"1", "2", "1"}) request.query.emplace_back("clob_token_ids", id);
    // Space becomes "+", while & and / become percent escapes and é its two UTF-8 bytes.
    request.query.emplace_back("q", "a b&c/é");
    EXPECT_EQ(send(std::move(request)), "[]");
    // The path replaces the base URL's own path and query.
    EXPECT_EQ(send(make(make_client(server.url("/api/v1?base=1")), "/markets")), "[]");
    const std::vector<std::string> expected = {
        "GET /markets",
        "GET /markets",
        "GET /markets?clob_token_ids=1&clob_token_ids=2&clob_token_ids=1&q=a+b%26c%2F%C3%A9",
        "GET /markets",
    };
    EXPECT_EQ(server.lines(), expected);
}

// Each of /early and /limited is requested four times, once plus three retries, before its error
// is returned. /down and /broken are requested once each.
TEST(ClobSend, RetriesOnly429And425) {
    RecordingServer server;
    server.script("/limited", {{429, R"({"error":"slow down"})"}});
    server.script("/early", {{425, R"({"error":"too early"})"}});
    server.script("/down", {{503, "down"}});
    server.script("/broken", {{500, R"({"message":"oops"})"}});
    const HttpClient client = make_client(server.url());

    EXPECT_EQ(send(make(client, "/early")), "error: API error: 425 - too early");
    // Only the 429 pauses the shared rate limiter; the 425 is retried without setting a pause.
    EXPECT_EQ(client.rate_limiter()->paused_until(), std::nullopt);
    EXPECT_EQ(send(make(client, "/limited")), "error: Rate limit exceeded: slow down");
    EXPECT_NE(client.rate_limiter()->paused_until(), std::nullopt);
    EXPECT_EQ(send(make(client, "/down")), "error: API error: 503 - down");
    // The message comes from the "message" member here and from "error" in the other answers.
    EXPECT_EQ(send(make(client, "/broken")), "error: API error: 500 - oops");
    const std::vector<std::string> expected = {
        "GET /early",   "GET /early",   "GET /early",   "GET /early", "GET /limited",
        "GET /limited", "GET /limited", "GET /limited", "GET /down",  "GET /broken",
    };
    EXPECT_EQ(server.lines(), expected);
}

TEST(ClobSend, RecognisesFakAndFokRejectionsOf400Answers) {
    RecordingServer server;
    server.script("/fak", {{400, R"({"error":"FAK order: No Match found"})"}});
    server.script(
        "/fok",
        {{400, R"({"error":"order couldn't be fully filled. FOK orders are killed. fok order"})"}});
    server.script("/plain", {{400, R"({"error":""})"}});
    // A 401 keeps its own error even with a FAK phrase, because only 400 answers are examined.
    server.script("/auth", {{401, R"({"error":"FAK order no match"})"}});
    const HttpClient client = make_client(server.url());
    auto fak = test::run(make(client, "/fak").send());
    ASSERT_FALSE(fak);
    EXPECT_TRUE(fak.error().is<ClobError::FakUnmatched>());
    EXPECT_EQ(fak.error().to_string(), "FAK order killed unmatched: FAK order: No Match found");
    auto fok = test::run(make(client, "/fok").send());
    ASSERT_FALSE(fok);
    EXPECT_TRUE(fok.error().is<ClobError::FokUnfilled>());
    // An empty message stays an ordinary validation error.
    EXPECT_EQ(send(make(client, "/plain")), "error: Validation error: ");
    EXPECT_EQ(send(make(client, "/auth")), "error: Authentication failed: FAK order no match");
}

TEST(ClobSend, DecodesOneJsonValueOrFailsWithTheReadersText) {
    RecordingServer server;
    server.script("/empty", {{204, ""}});
    server.script("/trailing", {{200, "{} x"}});
    server.script("/spaces", {{200, " {\"a\":1} \r\n\t "}});
    server.script("/utf8", {{200,
                             "[\"a\xFF"
                             "b\"]"}});
    const HttpClient client = make_client(server.url());
    // An empty 204 body is still decoded, and it fails as input that ends before any value.
    EXPECT_EQ(send(make(client, "/empty")),
              "error: Serialization error: EOF while parsing a value at line 1 column 0");
    EXPECT_EQ(send(make(client, "/trailing")),
              "error: Serialization error: trailing characters at line 1 column 4");
    EXPECT_EQ(send(make(client, "/spaces")), R"({"a":1})");
    // The invalid byte \xFF is replaced by the UTF-8 replacement character instead of failing the
    // decode.
    EXPECT_EQ(send(make(client, "/utf8")),
              "[\"a\xEF\xBF\xBD"
              "b\"]");
}

TEST(ClobSend, TransportFailuresEndTheSendAtOnce) {
    // Nothing listens on this port, so the first connection fails and the send ends with a network
    // error.
    const std::string closed = "http://127.0.0.1:" + std::to_string(test::closed_port());
    const HttpClient client = make_client(closed);
    const std::string text = send(make(client, "/x"));
    EXPECT_EQ(text.rfind("error: Network error: ", 0), 0u) << text;

    // A connection that breaks after a 429: one retry, and no third attempt.
    std::atomic<int> connections{0};
    // The first connection gets a 429 and is closed; the second has its request read and is closed
    // without any answer.
    test::RawServer server([&](int socket) {
        test::read_request_head(socket);
        if (connections++ == 0) {
            test::write_all(socket,
                            "HTTP/1.1 429 Too Many Requests\r\nContent-Length: 2\r\n"
                            "Connection: close\r\n\r\n{}");
        }
    });
    const std::string broken = send(make(make_client(server.url("/")), "/x"));
    EXPECT_EQ(broken.rfind("error: Network error: ", 0), 0u) << broken;
    // Two connections: the first attempt and a single retry, whose broken answer ends the send
    // with no third try.
    EXPECT_EQ(connections.load(), 2);
}

TEST(ClobSend, AUrlThatCannotBeResolvedSendsNothing) {
    RecordingServer server;
    const HttpClient client = make_client(server.url());
    // This path cannot be joined into a valid URL, so the send fails before anything reaches the
    // server.
    EXPECT_EQ(send(make(client, "//[")).rfind("error: URL error: ", 0), 0u);
    EXPECT_TRUE(server.received().empty());
}

TEST(ClobSend, ApiKeyHeadersGoOutAndAreCheckedBeforeSending) {
    RecordingServer server;
    server.script("/book", {{200, "{}"}});
    const HttpClient client = make_client(server.url());
    auto address = types::Address::from_hex("0x00000000000000000000000000000000000000a1");
    ASSERT_TRUE(address);
    const auto api_key = [&](std::string passphrase) {
        return request::AuthMode::ApiKey{
            *address,
            account::credentials::Credentials{"key", Secret("secret"), Secret(passphrase)},
            Secret("hmac")};
    };
    auto signed_request = make(client, "/book");
    signed_request.query.emplace_back("token_id", "1");
    signed_request.auth = api_key("pass");
    EXPECT_EQ(send(std::move(signed_request)), "{}");
    const auto received = server.received();
    ASSERT_EQ(received.size(), 1u);
    EXPECT_EQ(received[0].header("POLY_ADDRESS"), "0x00000000000000000000000000000000000000a1");
    EXPECT_EQ(received[0].header("POLY_API_KEY"), "key");
    EXPECT_EQ(received[0].header("POLY_PASSPHRASE"), "pass");
    // Only the signature's length is checked: 44 characters, the size of 32 bytes in padded
    // base64.
    EXPECT_EQ(received[0].header("POLY_SIGNATURE").size(), 44u);

    // A line break in a credential would smuggle in a header of its own.
    auto injected = make(client, "/book");
    // The passphrase's line break is refused while the request is being built, so the server still
    // has just the first request.
    injected.auth = api_key("pass\r\nX-Evil: 1");
    EXPECT_EQ(send(std::move(injected)).rfind("error: Network error: builder error", 0), 0u);
    EXPECT_EQ(server.received().size(), 1u);
}

TEST(ClobSend, ATradingSlotWaitsOnTheSignerLimiterAndTellsItTheHeaders) {
    RecordingServer server;
    server.script(
        "/orders",
        {{200, "[]", {{"poly-ratelimit-tier", "Gold"}, {"poly-ratelimit-remaining", "7"}}}});
    const HttpClient client = make_client(server.url());
    core::signer_limit::SignerLimiter limiter(core::signer_limit::Tier::Standard);
    using Op = core::signer_limit::TradingOperation;

    auto too_big = make(client, "/orders", Method::Post);
    too_big.signer_limit = request::SignerSlot{limiter, Op::PostOrders, 70};
    // 70 tokens exceed the 60 that the Order bucket holds at Standard, so the send fails before
    // any request goes out.
    EXPECT_EQ(
        send(std::move(too_big)),
        "error: batch costs 70 tokens but the Order bucket at tier Standard holds at most 60; "
        "this can never succeed \u2014 split it into batches of 60 or fewer");
    EXPECT_TRUE(server.received().empty());

    auto fits = make(client, "/orders", Method::Post);
    fits.signer_limit = request::SignerSlot{limiter, Op::PostOrders, 60};
    EXPECT_EQ(send(std::move(fits)), "[]");
    // The tier and the remaining count are taken from the answer's poly-ratelimit headers.
    EXPECT_EQ(limiter.tier(), core::signer_limit::Tier::Gold);
    EXPECT_EQ(limiter.status().remaining, 7u);
}

}  // namespace
