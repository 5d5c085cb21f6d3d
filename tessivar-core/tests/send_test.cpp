/*
 * Exercises HttpClient's request pipeline against local servers: decoding of 2xx bodies, query
 * encoding, retries and back-off on 429 and 425, errors that end a send at once, a pause shared
 * between clones, the concurrency permit and its release on cancellation, and run_attempts with a
 * request the caller builds. ScriptedServer answers each path from a list indexed by how many
 * times that path has been hit, and records arrival times for the timing checks. Most tests build
 * a client with make_client and drive one send through test::run. The permit, pause and
 * cancellation tests co_spawn several coroutines on one io_context so that sends overlap.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>

#include <algorithm>
#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <deque>
#include <numeric>
#include <random>

#include "tessivar_core/request.hpp"
#include "tessivar_testing/run.hpp"
#include "tessivar_testing/server.hpp"

namespace {

using namespace std::chrono_literals;
using namespace tessivar_core;
namespace asio = boost::asio;
using Clock = std::chrono::steady_clock;
using client::HttpClient;
using client::HttpClientBuilder;
using error::ApiError;

// The smallest error type that fulfils RequestError: a plain wrapper.
struct TestError {
    ApiError inner;
    TestError(ApiError e) : inner(std::move(e)) {}
    // Awaits ApiError::from_response on the moved-in response, so building the error is itself
    // asynchronous.
    static asio::awaitable<TestError> from_response(http::Response response) {
        co_return TestError(co_await ApiError::from_response(std::move(response)));
    }
    std::string to_string() const { return inner.to_string(); }
};
// Breaks the build here if TestError stops meeting request::RequestError, which every Get<T> below
// needs.
static_assert(request::RequestError<TestError>);

template <class T>
using Get = request::Request<T, TestError>;
using List = std::vector<json::Value>;

// Defaults are no concurrency cap, retry config {40, 1000, 3} and a 30 s timeout. The retry tests'
// numbers follow from that retry config: a 40 ms first back-off, and four arrivals in all when
// every answer is retryable.
HttpClient make_client(std::string base_url, std::optional<std::size_t> max_concurrent = {},
                       client::RetryConfig retry = {40, 1000, 3}, std::uint64_t timeout_ms = 30000,
                       bool limiter = true) {
    HttpClientBuilder builder;
    builder.base_url = std::move(base_url);
    builder.max_concurrent = max_concurrent;
    builder.retry_config = retry;
    builder.timeout_ms = timeout_ms;
    // 100000 requests per 10 s never throttles these tests, but the limiter must exist because
    // several tests read rate_limiter()->paused_until(). Every caller keeps limiter true.
    if (limiter) builder.rate_limiter = rate_limit::RateLimiter(100000, 10s, {});
    auto client = std::move(builder).build();
    EXPECT_TRUE(client);
    return std::move(*client);
}

// Turns a result into one comparable string, "ok" or the error's text, so a failed EXPECT_EQ shows
// the server's message.
template <class T>
std::string outcome(const Result<T, TestError>& result) {
    return result ? "ok" : result.error().to_string();
}

// A server whose answers follow a script per path: the n-th request to a path gets
// the n-th answer (the last one repeats). Records when each request arrived.
class ScriptedServer {
  public:
    struct Answer {
        int status;
        std::string body;
        std::vector<std::pair<std::string, std::string>> headers = {};
    };

    void script(const std::string& path, std::vector<Answer> answers) {
        // The handler copies path and answers, so it outlives the caller's vector. It runs on the
        // server's worker threads, which is why arrivals_ is guarded by mutex_.
        server_->Get(path, [this, path, answers](const httplib::Request&, httplib::Response& res) {
            std::size_t n;
            {
                std::lock_guard lock(mutex_);
                arrivals_[path].push_back(Clock::now());
                // n is this request's zero-based position among arrivals at the path. The arrival
                // is recorded before the answer is chosen, so arrivals() counts every request that
                // reached the handler.
                n = arrivals_[path].size() - 1;
            }
            // Past the end of the script the last answer repeats. With three answers, requests 0,
            // 1 and 2 get them in order, and request 5 gets answers[2].
            const Answer& a = answers[std::min(n, answers.size() - 1)];
            res.status = a.status;
            for (const auto& [k, v] : a.headers) res.set_header(k, v);
            res.set_content(a.body, "application/json");
        });
    }
    void start() { server_.start(); }
    std::string url(const std::string& path = "") const { return server_.url(path); }
    httplib::Server& raw() { return *server_; }

    std::vector<Clock::time_point> arrivals(const std::string& path) {
        std::lock_guard lock(mutex_);
        // Returns a copy taken under the lock, so callers can index it while handlers keep
        // appending. Asking about an unknown path inserts an empty entry.
        return arrivals_[path];
    }

  private:
    test::Server server_;
    std::mutex mutex_;
    std::map<std::string, std::vector<Clock::time_point>> arrivals_;
};

// The whole body must be one JSON document with at most surrounding whitespace. An empty body
// fails as EOF, and text after the document fails at its column.
TEST(Send, DecodesA2xxBodyAsOneJsonDocument) {
    ScriptedServer server;
    server.script("/list", {{200, "[]"}});
    server.script("/object", {{200, " {\"a\":[1,\"\xFF\"]} \n"}});
    server.script("/empty", {{200, ""}});
    server.script("/nocontent", {{204, ""}});
    server.script("/trailing", {{200, "{} x"}});
    server.script("/text", {{200, "<html>"}});
    server.start();
    const HttpClient client = make_client(server.url());

    const auto list = test::run(Get<List>(client, "/list").send());
    ASSERT_TRUE(list) << outcome(list);
    EXPECT_TRUE(list->empty());

    const auto object = test::run(Get<json::Value>(client, "/object").send());
    ASSERT_TRUE(object) << outcome(object);
    EXPECT_EQ(json::to_string(*object), "{\"a\":[1,\"\xEF\xBF\xBD\"]}");

    struct Row {
        std::string path, text;
    };
    // A 204 with an empty body fails exactly like an empty 200: decoding json::Value does not turn
    // an empty answer into a value.
    const Row rows[] = {
        {"/empty", "Serialization error: EOF while parsing a value at line 1 column 0"},
        {"/nocontent", "Serialization error: EOF while parsing a value at line 1 column 0"},
        {"/trailing", "Serialization error: trailing characters at line 1 column 4"},
        {"/text", "Serialization error: expected value at line 1 column 1"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(outcome(test::run(Get<json::Value>(client, row.path).send())), row.text);
    }
    // Valid JSON of the wrong shape, an object read as List, fails on type. Only the first 42
    // characters are compared, so the rest of the message is left unchecked.
    EXPECT_EQ(outcome(test::run(Get<List>(client, "/object").send())).substr(0, 42),
              "Serialization error: invalid type: map, ex");
}

TEST(Send, QueryPairsGoOutFormEncodedInOrder) {
    std::mutex mutex;
    std::vector<std::string> targets;
    // Records each request line, up to the first CRLF, so the test sees the exact target the
    // client wrote.
    test::RawServer server([&](int socket) {
        const std::string head = test::read_request_head(socket);
        {
            std::lock_guard lock(mutex);
            targets.push_back(head.substr(0, head.find("\r\n")));
        }
        test::write_all(socket, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\n[]");
    });
    // The base's own path and query (/api/?base=1) do not survive: a leading-slash path replaces
    // them, as the first expected line shows.
    const HttpClient client = make_client(server.url("/api/?base=1"));

    // A request with no query pairs goes out with no '?' at all.
    ASSERT_TRUE(test::run(Get<List>(client, "/markets").send()));
    auto request = Get<List>(client, "/markets");
    // Pairs go out in call order. Space becomes + and & is percent-encoded. query_many repeats its
    // key, and a bool becomes true. query_opt with no value adds nothing, while an empty string
    // still adds "empty=".
    request.query("q", "a b&c")
        .query_many("id", {"a", "b"})
        .query("limit", std::uint32_t{5})
        .query("active", true)
        .query("x", 0.5)
        .query_opt("absent", std::optional<std::string>())
        .query_opt("empty", std::optional<std::string>(""))
        .query("offset", std::int64_t{-3});
    ASSERT_TRUE(test::run(std::move(request).send()));

    const std::vector<std::string> expected{
        "GET /markets HTTP/1.1",
        "GET /markets?q=a+b%26c&id=a&id=b&limit=5&active=true&x=0.5&empty=&offset=-3 HTTP/1.1",
    };
    EXPECT_EQ(targets, expected);
}

// The smallest builder: one setter per way of appending.
class Builder : public request::PendingRequest<Builder, List, TestError> {
  public:
    // Every Builder targets /b, so the table below only varies the query pairs.
    explicit Builder(HttpClient client) : PendingRequest(std::move(client), "/b") {}
    // append adds exactly one pair. append_each adds one pair per element. append_joined
    // comma-joins all elements into one pair, using each value's query text.
    Builder& one(std::string_view v) { return append("one", v); }
    Builder& each(const std::vector<std::int64_t>& v) { return append_each("each", v); }
    Builder& joined(const std::vector<std::string>& v) { return append_joined("joined", v); }
    Builder& joined_ints(const std::vector<std::uint32_t>& v) { return append_joined("n", v); }
};

TEST(PendingRequest, SettersAppendInCallOrderByTheirListRule) {
    using Pairs = std::vector<url::QueryPair>;
    // Port 9 is never contacted: only path() and query_pairs() are read, and nothing is sent.
    const HttpClient client = make_client("http://127.0.0.1:9/");
    struct Row {
        const char* name;
        void (*set)(Builder&);
        Pairs pairs;
    };
    const Row rows[] = {
        {"empty lists append nothing",
         [](Builder& b) { b.each({}).joined({}).joined_ints({}); },
         {}},
        {"each element is its own pair",
         [](Builder& b) {
             b.each({3, -1});
         },
         {{"each", "3"}, {"each", "-1"}}},
        {"joined keeps commas and empty elements",
         [](Builder& b) {
             b.joined({"a,b", "", "c"});
         },
         {{"joined", "a,b,,c"}}},
        {"one empty element is one empty value",
         [](Builder& b) { b.joined({""}); },
         {{"joined", ""}}},
        {"values joined by their query text",
         [](Builder& b) {
             b.joined_ints({1, 20});
         },
         {{"n", "1,20"}}},
        {"call order, repeats kept",
         [](Builder& b) { b.one("x").joined({"p"}).one("x").each({1}); },
         {{"one", "x"}, {"joined", "p"}, {"one", "x"}, {"each", "1"}}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row uses a fresh Builder, so pairs from earlier rows do not carry over.
        Builder builder(client);
        row.set(builder);
        EXPECT_EQ(builder.path(), "/b");
        EXPECT_EQ(builder.query_pairs(), row.pairs);
    }
}

TEST(Send, RetriesRateLimitedAnswersWithBackOff) {
    ScriptedServer server;
    server.script("/r", {{429, R"({"message":"slow"})"}, {429, "{}"}, {200, "[]"}});
    server.script("/always", {{429, R"({"message":"slow down"})"}});
    server.start();
    const HttpClient client = make_client(server.url());

    const auto start = Clock::now();
    EXPECT_EQ(outcome(test::run(Get<List>(client, "/r").send())), "ok");
    auto at = server.arrivals("/r");
    ASSERT_EQ(at.size(), 3u);
    // Back-off 40 ms then 80 ms, each jittered by ±25 %; the pause after a 429 is
    // 30 to 50 ms and overlaps the first.
    EXPECT_GE(at[1] - at[0], 30ms);
    // The second back-off doubles to 80 ms, and 80 less 25 % is 60 ms.
    EXPECT_GE(at[2] - at[1], 60ms);

    // A script whose last answer is 429 repeats it until the retries run out. The error then
    // carries the "message" field of the final 429's body.
    EXPECT_EQ(outcome(test::run(Get<List>(client, "/always").send())),
              "Rate limit exceeded: slow down");
    at = server.arrivals("/always");
    // One first attempt plus three retries.
    ASSERT_EQ(at.size(), 4u);
    // The third back-off is 160 ms, and 160 less 25 % is 120 ms.
    EXPECT_GE(at[3] - at[2], 120ms);
    // The bound checks that the back-offs of both sends add up to well under a second each.
    EXPECT_LT(Clock::now() - start, 5s);
}

TEST(Send, TooEarlyIsRetriedWithoutPausingTheClient) {
    ScriptedServer server;
    server.script("/early", {{425, R"({"error":"too early"})"}});
    server.start();
    const HttpClient client = make_client(server.url());
    // 425 is retried the same number of times as 429, but it sets no client-wide pause. The error
    // text takes the body's "error" field.
    EXPECT_EQ(outcome(test::run(Get<List>(client, "/early").send())), "API error: 425 - too early");
    EXPECT_EQ(server.arrivals("/early").size(), 4u);
    EXPECT_EQ(client.rate_limiter()->paused_until(), std::nullopt);
}

TEST(Send, OtherFailuresAreFinalAtOnce) {
    ScriptedServer server;
    server.script("/down", {{503, R"({"error":"down"})"}});
    server.script("/late", {{408, "slow"}});
    server.script("/missing", {{404, "nothing here"}});
    server.start();
    const HttpClient client = make_client(server.url());
    EXPECT_EQ(outcome(test::run(Get<List>(client, "/down").send())), "API error: 503 - down");
    // 408 gets its own message and, unlike 429 and 425, one arrival only, so it is not retried.
    EXPECT_EQ(outcome(test::run(Get<List>(client, "/late").send())), "Request timeout");
    EXPECT_EQ(outcome(test::run(Get<List>(client, "/missing").send())),
              "API error: 404 - nothing here");
    for (auto path : {"/down", "/late", "/missing"}) EXPECT_EQ(server.arrivals(path).size(), 1u);

    // Connecting to a closed port fails at once. The error names the full URL, query included, and
    // sets no pause.
    const auto base = "http://127.0.0.1:" + std::to_string(test::closed_port());
    const HttpClient refused = make_client(base);
    auto request = Get<List>(refused, "/x");
    request.query("a", 1);
    EXPECT_EQ(outcome(test::run(std::move(request).send())),
              "Network error: error sending request for url (" + base + "/x?a=1)");
    EXPECT_EQ(refused.rate_limiter()->paused_until(), std::nullopt);

    // Reads the request head and then blocks in recv, never answering, until the client closes the
    // connection.
    test::RawServer silent([](int socket) {
        test::read_request_head(socket);
        char c;
        ::recv(socket, &c, 1, 0);
    });
    // With a 200 ms timeout the client gives up on the silent server, and the failure is reported
    // with the same Network error text as a refused connection.
    const HttpClient impatient = make_client(silent.url(""), {}, {40, 1000, 3}, 200);
    EXPECT_EQ(outcome(test::run(Get<List>(impatient, "/t").send())),
              "Network error: error sending request for url (" + silent.url("/t") + ")");

    // A base that cannot take a relative path fails while the URL is built, as a URL error.
    const HttpClient opaque = make_client("mailto:x");
    EXPECT_EQ(outcome(test::run(Get<List>(opaque, "/t").send())),
              "URL error: relative URL with a cannot-be-a-base base");
}

TEST(Send, A429PausesEveryCloneOfTheClient) {
    ScriptedServer server;
    server.script("/other", {{200, "[]"}});
    // The first answer is a 429 with Retry-After: 1, which should pause the client for about a
    // second. The retry then gets 200.
    server.script("/first", {{429, "[]", {{"Retry-After", "1"}}}, {200, "[]"}});
    server.start();
    const HttpClient client = make_client(server.url(), {}, {10, 10000, 3});
    // The assertions below check that the clone obeys the pause set through the original client.
    const HttpClient clone = client.clone();

    asio::io_context io;
    Clock::time_point first_done, other_sent;
    asio::co_spawn(
        io,
        [&]() -> asio::awaitable<void> {
            const auto result = co_await Get<List>(client, "/first").send();
            EXPECT_TRUE(result);
            first_done = Clock::now();
        },
        asio::detached);
    asio::co_spawn(
        io,
        [&]() -> asio::awaitable<void> {
            asio::steady_timer timer(co_await asio::this_coro::executor);
            // Polls every 1 ms until the 429 has set the pause, so that the other send starts
            // while the pause is running.
            while (!client.rate_limiter()->paused_until()) {
                timer.expires_after(1ms);
                co_await timer.async_wait(asio::use_awaitable);
            }
            other_sent = Clock::now();
            const auto result = co_await Get<List>(clone, "/other").send();
            EXPECT_TRUE(result);
        },
        asio::detached);
    io.run();

    // Read after io.run, once both sends have finished, so this is the pause the 429 set.
    const auto pause_end = *client.rate_limiter()->paused_until();
    ASSERT_EQ(server.arrivals("/other").size(), 1u);
    EXPECT_GE(server.arrivals("/other")[0], pause_end);
    // The first request's retry also waited for the pause to end.
    EXPECT_GE(server.arrivals("/first").at(1), pause_end);
    // The other request was started while the pause ran, and still waited for its end.
    EXPECT_LT(other_sent, pause_end);
}

TEST(Send, TheSecondSendWaitsForThePermitButNotForTheBody) {
    // The first answer's body is held back until the second send has finished: with
    // one permit, the second can only finish if the first gave its permit back before
    // reading its body.
    std::promise<void> second_done;
    // The future is shared so that the content provider, running on a server thread, can wait on
    // it.
    auto second_done_future = second_done.get_future().share();
    std::atomic<bool> body_waited_for_second{false};
    std::atomic<bool> first_head_sent{false};
    test::Server server;
    server->Get("/slow-body", [&](const httplib::Request&, httplib::Response& res) {
        first_head_sent = true;
        res.set_chunked_content_provider("application/json", [&](std::size_t,
                                                                 httplib::DataSink& sink) {
            // Waits up to 5 s for the second send to finish, and records whether it did, before
            // any body byte is written.
            body_waited_for_second = second_done_future.wait_for(5s) == std::future_status::ready;
            sink.write("[]", 2);
            sink.done();
            return true;
        });
    });
    std::promise<void> second_started;
    auto second_started_future = second_started.get_future().share();
    // The head is held until the second send has started and then 200 ms more, so with one permit
    // the second send must wait at least that long.
    server->Get("/slow-head", [&](const httplib::Request&, httplib::Response& res) {
        first_head_sent = true;
        second_started_future.wait_for(5s);
        std::this_thread::sleep_for(200ms);
        res.set_content("[]", "application/json");
    });
    server->Get("/fast", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("[]", "application/json");
    });
    server.start();
    // A cap of 1 makes the two sends compete for a single permit.
    const HttpClient client = make_client(server.url(), 1);

    // Runs two sends side by side, the second once the first reached the server; gives
    // the time the second took.
    const auto race = [&](std::string first_path, std::promise<void>* started,
                          std::promise<void>* done) {
        // Reset for each race, since the second coroutine polls this flag to know when to start.
        first_head_sent = false;
        asio::io_context io;
        Clock::duration second{};
        asio::co_spawn(
            io,
            [&]() -> asio::awaitable<void> {
                EXPECT_TRUE(co_await Get<List>(client, first_path).send());
            },
            asio::detached);
        asio::co_spawn(
            io,
            [&]() -> asio::awaitable<void> {
                asio::steady_timer timer(co_await asio::this_coro::executor);
                while (!first_head_sent) {
                    timer.expires_after(1ms);
                    co_await timer.async_wait(asio::use_awaitable);
                }
                const auto start = Clock::now();
                // Each race fires only the promise its server handler waits on; the other pointer
                // is null.
                if (started) started->set_value();
                EXPECT_TRUE(co_await Get<List>(client, "/fast").send());
                second = Clock::now() - start;
                if (done) done->set_value();
            },
            asio::detached);
        io.run();
        return second;
    };

    // The time returned is unused here. What matters is whether the body waited for the second
    // send.
    race("/slow-body", nullptr, &second_done);
    EXPECT_TRUE(body_waited_for_second);

    // Until the first answer's head is in, its permit is held and the second waits.
    EXPECT_GE(race("/slow-head", &second_started, nullptr), 200ms);
    // After both races the single permit has come back.
    EXPECT_EQ(client.concurrency()->available_permits(), 1u);
}

TEST(Send, SendRawHandsBackTheAnswerWithNoPermitHeld) {
    ScriptedServer server;
    server.script("/x", {{200, "[1]"}});
    server.start();
    const HttpClient client = make_client(server.url(), 1);
    // send_raw returns the answer with its permit already given back, and the body can still be
    // read afterwards with text().
    auto answer = test::run(Get<List>(client, "/x").send_raw());
    ASSERT_TRUE(answer);
    EXPECT_EQ(client.concurrency()->available_permits(), 1u);
    EXPECT_EQ(test::run(std::move(*answer).text()).value_or(""), "[1]");
}

TEST(Send, CancelledSendsGiveEveryPermitBack) {
    test::RawServer silent([](int socket) {
        test::read_request_head(socket);
        char c;
        ::recv(socket, &c, 1, 0);
    });
    // Two permits against 1000 sends: at most two reach the silent server at a time, and the rest
    // queue for a permit.
    const HttpClient client = make_client(silent.url(""), 2);
    constexpr int kSends = 1000;

    asio::io_context io;
    // A deque constructs each signal in place and keeps its address, which the slots bound below
    // rely on.
    std::deque<asio::cancellation_signal> signals(kSends);
    int aborted = 0, other = 0;
    for (auto& signal : signals) {
        asio::co_spawn(io, Get<List>(client, "/hang").send(),
                       asio::bind_cancellation_slot(signal.slot(), [&](std::exception_ptr e, auto) {
                           try {
                               if (e) std::rethrow_exception(e);
                               ++other;
                           } catch (const boost::system::system_error& error) {
                               (error.code() == asio::error::operation_aborted ? aborted : other)++;
                           }
                       }));
    }
    // Cancel in random order, a few at a time, so that sends are caught waiting for a
    // permit as well as waiting for their answer.
    std::vector<int> order(kSends);
    std::iota(order.begin(), order.end(), 0);
    // A fixed seed makes the cancel order the same on every run.
    std::shuffle(order.begin(), order.end(), std::mt19937(42));
    asio::co_spawn(
        io,
        [&]() -> asio::awaitable<void> {
            asio::steady_timer timer(co_await asio::this_coro::executor);
            for (int i = 0; i < kSends; ++i) {
                // Pauses 5 ms every 50 cancels, so that queued sends move up to a permit or reach
                // the server before their turn comes.
                if (i % 50 == 0) {
                    timer.expires_after(5ms);
                    co_await timer.async_wait(asio::use_awaitable);
                }
                // Terminal cancellation ends a send whether it is waiting for a permit or for its
                // answer.
                signals[static_cast<std::size_t>(order[static_cast<std::size_t>(i)])].emit(
                    asio::cancellation_type::terminal);
            }
        },
        asio::detached);
    io.run();

    EXPECT_EQ(aborted, kSends);
    EXPECT_EQ(other, 0);
    EXPECT_EQ(client.concurrency()->available_permits(), 2u);
    EXPECT_EQ(client.concurrency()->waiting(), 0u);
    // More than two connections shows that permits given back by cancelled sends let queued sends
    // go on to the server.
    EXPECT_GT(silent.connections(), 2);
}

// What the CLOB client does: its own method, body and headers, on the same attempt loop.
TEST(RunAttempts, SendsAnyRequestThroughTheSharedPipeline) {
    test::Server server;
    std::mutex mutex;
    std::vector<std::string> bodies;
    // Answers 429 to the first request and 200 afterwards, and records the content type and body
    // of each request.
    server->Post("/calculate-price", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        bodies.push_back(req.get_header_value("content-type") + " " + req.body);
        res.status = bodies.size() == 1 ? 429 : 200;
        res.set_content(R"({"price":"0.5"})", "application/json");
    });
    server.start();
    const HttpClient client = make_client(server.url());
    const auto url = *client.base_url().join("/calculate-price");

    int answers = 0;
    int attempts = 0;
    // prepare runs once per attempt, so the retry sends a freshly built request. This is why
    // attempts comes to 2.
    auto prepare = [&]() -> asio::awaitable<Result<http::HttpRequest, TestError>> {
        ++attempts;
        co_return http::HttpRequest{http::Method::Post,
                                    std::string(url.as_str()),
                                    {{"content-type", "application/json"}},
                                    R"({"side":"BUY"})"};
    };
    auto answer = test::run(
        request::run_attempts<TestError>(client, "/calculate-price", http::Method::Post, prepare,
                                         [&](const http::Response&) { ++answers; }));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->status(), 200);
    EXPECT_EQ(attempts, 2);
    EXPECT_EQ(answers, 2);
    const std::vector<std::string> expected(2, R"(application/json {"side":"BUY"})");
    EXPECT_EQ(bodies, expected);
}

}  // namespace
