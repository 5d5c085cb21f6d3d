/*
 * Tests the HTTP Transport end to end against local servers: test::Server wraps httplib, and
 * test::RawServer passes each accepted socket to a callback that writes hand-made bytes. The
 * helpers make_transport, exchange and get send one request and flatten the answer into an Outcome
 * of status, headers, body or error text, with test::run waiting for the coroutine's result. The
 * tests cover header and body framing, getting the head before the body, interim and folded
 * headers, and connection reuse. They also cover error texts per failure stage, time limits,
 * redirect limits, cancellation, a retried executor post and the lifetime of the driver thread.
 */
#include <gtest/gtest.h>
#include <pthread.h>
#include <sys/socket.h>

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <set>

#include "tessivar_core/http/transport.hpp"
#include "tessivar_testing/run.hpp"
#include "tessivar_testing/server.hpp"
#include "tessivar_testing/threads.hpp"

namespace {

using namespace std::chrono_literals;
using namespace tessivar_core::http;
namespace asio = boost::asio;
using Clock = std::chrono::steady_clock;

// A failed create is recorded as a test failure by EXPECT_TRUE.
std::shared_ptr<Transport> make_transport(TransportConfig config = {}) {
    auto transport = Transport::create(config);
    EXPECT_TRUE(transport);
    return *transport;
}

// Status and body text of one exchange, or the error's text.
struct Outcome {
    std::uint16_t status = 0;
    Headers headers;
    std::string body;
    std::string error;
};

// The body is read only after the head arrived. A body failure keeps the status and headers and
// sets error, so tests tell head failures (status 0) from body failures (status set).
asio::awaitable<Outcome> exchange(std::shared_ptr<Transport> transport, HttpRequest request) {
    Outcome out;
    auto answer = co_await transport->send(std::move(request));
    if (!answer) {
        out.error = answer.error().to_string();
        co_return out;
    }
    out.status = answer->status();
    out.headers = answer->headers();
    // text() takes the answer as an rvalue, so the answer is used up here and must not be touched
    // afterwards.
    auto body = co_await std::move(*answer).text();
    if (body) {
        out.body = *body;
    } else {
        out.error = body.error().to_string();
    }
    co_return out;
}

// Each call builds its own transport, so separate get calls never share a connection.
Outcome get(const std::string& url, TransportConfig config = {}) {
    return test::run(exchange(make_transport(config), HttpRequest{Method::Get, url, {}, {}}));
}

// A raw server that records the one request of each connection and answers "ok".
struct Recorder {
    std::mutex mutex;
    std::vector<std::string> requests;
    // Reads the request head, then the rest of the body the head's Content-Length announces,
    // stores the whole request, and answers 200 with the body ok on every connection.
    test::RawServer server{[this](int socket) {
        std::string request = test::read_request_head(socket);
        const auto length_at = request.find("Content-Length: ");
        if (length_at != std::string::npos) {
            // 16 is the length of "Content-Length: "; stoul stops at the following CR. Only that
            // exact spelling and case is found.
            const auto length = std::stoul(request.substr(length_at + 16));
            // Body bytes already read with the head. Example: with Content-Length 7 and 3 bytes
            // past the blank line, have is 3 and 4 more bytes are read.
            const auto have = request.size() - request.find("\r\n\r\n") - 4;
            std::string rest(length - have, '\0');
            // MSG_WAITALL makes recv wait until all the missing bytes have arrived.
            if (!rest.empty()) ::recv(socket, rest.data(), rest.size(), MSG_WAITALL);
            request += rest;
        }
        {
            // The server callback may run on another thread than the test, so requests is touched
            // only under the mutex.
            std::lock_guard lock(mutex);
            requests.push_back(request);
        }
        test::write_all(socket, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    }};

    // The request's header names in lower case, and its lines.
    std::vector<std::string> lines(std::size_t i = 0) {
        std::lock_guard lock(mutex);
        std::vector<std::string> out;
        // at() throws if fewer than i+1 requests were recorded.
        std::string_view s = requests.at(i);
        // Stops at the blank line that ends the head (end is 0 there) or when no CRLF is left, so
        // only the request line and the header lines are returned.
        for (std::size_t end; (end = s.find("\r\n")) != std::string_view::npos && end > 0;) {
            out.emplace_back(s.substr(0, end));
            s.remove_prefix(end + 2);
        }
        return out;
    }
    std::string body(std::size_t i = 0) {
        std::lock_guard lock(mutex);
        // Everything after the first blank line, which is the request body.
        return requests.at(i).substr(requests.at(i).find("\r\n\r\n") + 4);
    }
};

TEST(Transport, SendsOnlyTheDefaultHeader) {
    Recorder recorder;
    const auto out = get(recorder.server.url("/p?q=1"));
    EXPECT_EQ(out.status, 200);
    EXPECT_EQ(out.body, "ok");
    // Compared as a vector, so the order of the lines counts, and no other header may be sent.
    const std::vector<std::string> expected{
        "GET /p?q=1 HTTP/1.1",
        "Host: 127.0.0.1:" + std::to_string(recorder.server.port()),
        "accept: */*",
    };
    EXPECT_EQ(recorder.lines(), expected);
}

TEST(Transport, SendsAnyMethodWithItsBodyAndHeaders) {
    struct Row {
        Method method;
        std::optional<std::string> body;
        std::vector<std::pair<std::string, std::string>> headers;
        // Compared as a multiset, so their order does not count here.
        std::vector<std::string> lines;  // after the request line and Host
        std::string sent_body;
    };
    const Row rows[] = {
        {Method::Post,
         R"({"a":1})",
         {{"content-type", "application/json"}, {"X-Extra", "1"}},
         {"content-type: application/json", "X-Extra: 1", "accept: */*", "Content-Length: 7"},
         R"({"a":1})"},
        {Method::Post, std::nullopt, {}, {"accept: */*", "Content-Length: 0"}, ""},
        {Method::Put, "x", {}, {"accept: */*", "Content-Length: 1"}, "x"},
        {Method::Delete,
         std::nullopt,
         {{"accept", "application/json"}},
         {"accept: application/json"},
         ""},
    };
    for (const auto& row : rows) {
        Recorder recorder;
        HttpRequest request{row.method, recorder.server.url("/p"), row.headers, row.body};
        const auto out = test::run(exchange(make_transport(), std::move(request)));
        ASSERT_EQ(out.status, 200) << out.error;
        auto lines = recorder.lines();
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[0], std::string(to_string(row.method)) + " /p HTTP/1.1");
        // Skips the request line and takes the second line to be Host.
        std::multiset<std::string> rest(lines.begin() + 2, lines.end());
        EXPECT_EQ(rest, std::multiset<std::string>(row.lines.begin(), row.lines.end()))
            << to_string(row.method);
        EXPECT_EQ(recorder.body(), row.sent_body);
    }
}

// The server's content provider blocks until the client has seen the head, so send must return
// once the head is in rather than after the whole body.
TEST(Transport, GivesTheHeadBeforeTheBodyIsIn) {
    // The server holds the body back until the client has seen the head.
    std::promise<void> head_seen;
    auto head_seen_future = head_seen.get_future().share();
    std::atomic<bool> released_by_client{false};
    test::Server server;
    server->Get("/slow", [&](const httplib::Request&, httplib::Response& res) {
        res.set_header("X-Kind", "slow");
        res.set_chunked_content_provider("text/plain", [&](std::size_t, httplib::DataSink& sink) {
            // True only if the promise was fulfilled within 5 seconds. If send waited for the
            // body, the provider would time out and leave this false.
            released_by_client = head_seen_future.wait_for(5s) == std::future_status::ready;
            sink.write("late", 4);
            sink.done();
            return true;
        });
    });
    server.start();
    auto transport = make_transport();
    test::run([&]() -> asio::awaitable<void> {
        HttpRequest request{Method::Get, server.url("/slow"), {}, {}};
        auto answer = co_await transport->send(std::move(request));
        // Set before any check, so the server is released even if the answer failed.
        head_seen.set_value();
        EXPECT_TRUE(answer);
        if (!answer) co_return;
        EXPECT_EQ(answer->status(), 200);
        EXPECT_EQ(answer->headers().get("x-kind"), "slow");
        EXPECT_EQ(answer->url(), server.url("/slow"));
        auto body = co_await std::move(*answer).text();
        EXPECT_EQ(body.value_or(""), "late");
    }());
    EXPECT_TRUE(released_by_client);
}

// The 100 Continue answer and its header are dropped. Retry-After loses its padding, the
// continuation line "  b" is joined with one space into "a b", the duplicate X-Dup yields its
// first value, and names match in any case.
TEST(Transport, ReadsInterimAndFoldedHeaders) {
    test::RawServer server([](int socket) {
        test::read_request_head(socket);
        test::write_all(socket,
                        "HTTP/1.1 100 Continue\r\nX-Interim: 1\r\n\r\n"
                        "HTTP/1.1 503 Service Unavailable\r\nRetry-After:   7  \r\nX-Fold: a\r\n"
                        "  b\r\nX-Dup: 1\r\nX-Dup: 2\r\nContent-Length: 3\r\n\r\nbad");
    });
    const auto out = get(server.url());
    EXPECT_EQ(out.status, 503);
    EXPECT_EQ(out.body, "bad");
    EXPECT_EQ(out.headers.get("retry-after"), "7");
    EXPECT_EQ(out.headers.get("X-Fold"), "a b");
    EXPECT_EQ(out.headers.get("x-dup"), "1");
    EXPECT_EQ(out.headers.get("x-interim"), std::nullopt);
}

TEST(Transport, ReusesOneConnectionForSequentialRequests) {
    test::Server server;
    std::mutex mutex;
    std::set<int> ports;
    // Every request records the client's source port; one distinct port across all requests means
    // one TCP connection served all 20.
    server->Get("/n", [&](const httplib::Request& req, httplib::Response& res) {
        std::lock_guard lock(mutex);
        ports.insert(req.remote_port);
        res.set_content("1", "text/plain");
    });
    server.start();
    auto transport = make_transport();
    test::run([&]() -> asio::awaitable<void> {
        for (int i = 0; i < 20; ++i) {
            HttpRequest request{Method::Get, server.url("/n"), {}, {}};
            auto out = co_await exchange(transport, std::move(request));
            EXPECT_EQ(out.body, "1");
        }
    }());
    EXPECT_EQ(ports.size(), 1u);
}

TEST(Transport, FailuresCarryTheRequestUrl) {
    // A port with nothing listening, so the connection is refused before any exchange. The error
    // text must carry the whole URL, query included.
    const auto refused = "http://127.0.0.1:" + std::to_string(test::closed_port()) + "/x?a=1";
    EXPECT_EQ(get(refused).error, "error sending request for url (" + refused + ")");

    test::RawServer garbage([](int socket) {
        test::read_request_head(socket);
        // Not a valid status line, so the answer's head cannot be parsed.
        test::write_all(socket, "hello there\r\n\r\n");
    });
    EXPECT_EQ(get(garbage.url("/g")).error,
              "error sending request for url (" + garbage.url("/g") + ")");

    // The same unparsable answer with a non-default config must give the same error text.
    EXPECT_EQ(get(garbage.url("/z"), {0, 10}).error,
              "error sending request for url (" + garbage.url("/z") + ")");
}

TEST(Transport, TimesOutWaitingForTheAnswer) {
    // Reads the head, then blocks in recv until the client closes the connection.
    test::RawServer silent([](int socket) {
        test::read_request_head(socket);
        char c;
        ::recv(socket, &c, 1, 0);  // until the client gives up
    });
    const auto start = Clock::now();
    // With this config the failure must come after at least 200 ms and well before 5 seconds.
    const auto out = get(silent.url("/t"), {200, 10});
    EXPECT_EQ(out.error, "error sending request for url (" + silent.url("/t") + ")");
    EXPECT_LT(Clock::now() - start, 5s);
    EXPECT_GE(Clock::now() - start, 200ms);
}

TEST(Transport, BodyFailuresAreBodyErrors) {
    // The answer stops short and the connection closes.
    test::RawServer dropped([](int socket) {
        test::read_request_head(socket);
        // Sends 10 of 100 announced bytes and closes. The status still arrives, but the body read
        // fails.
        test::write_all(socket, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n0123456789");
    });
    auto out = get(dropped.url("/d"));
    EXPECT_EQ(out.status, 200);
    EXPECT_EQ(out.error, "request or response body error for url (" + dropped.url("/d") + ")");

    // The answer stalls until the time limit.
    test::RawServer stalled([](int socket) {
        test::read_request_head(socket);
        // Sends 2 of 100 bytes and then blocks until the client gives up under the config's time
        // limit.
        test::write_all(socket, "HTTP/1.1 200 OK\r\nContent-Length: 100\r\n\r\n01");
        char c;
        ::recv(socket, &c, 1, 0);
    });
    out = get(stalled.url("/s"), {300, 10});
    EXPECT_EQ(out.status, 200);
    EXPECT_EQ(out.error, "request or response body error for url (" + stalled.url("/s") + ")");
}

TEST(Transport, LargeBodiesArriveWhole) {
    // Several read blocks long, with a length given, sent in chunks, and after a
    // redirect whose own body must not be kept.
    std::string large(3 * 1024 * 1024 + 7, '\0');
    for (std::size_t i = 0; i < large.size(); ++i) large[i] = static_cast<char>('a' + i % 26);
    test::Server server;
    server->Get("/sized", [&](const httplib::Request&, httplib::Response& res) {
        res.set_content(large, "text/plain");
    });
    server->Get("/chunked", [&](const httplib::Request&, httplib::Response& res) {
        res.set_chunked_content_provider("text/plain", [&](std::size_t, httplib::DataSink& sink) {
            // 100,000-byte writes: 31 full ones and a last one of 45,735 bytes.
            for (std::size_t at = 0; at < large.size(); at += 100'000) {
                sink.write(large.data() + at, std::min<std::size_t>(100'000, large.size() - at));
            }
            sink.done();
            return true;
        });
    });
    // The redirect answer carries its own body moved, which must not end up in front of the final
    // body.
    server->Get("/moved", [](const httplib::Request&, httplib::Response& res) {
        res.set_redirect("/sized", 302);
        res.set_content("moved", "text/plain");
    });
    server.start();
    for (const char* path : {"/sized", "/chunked", "/moved"}) {
        const auto out = get(server.url(path));
        EXPECT_EQ(out.error, "") << path;
        EXPECT_EQ(out.body.size(), large.size()) << path;
        // EXPECT_TRUE rather than EXPECT_EQ, so a failure does not print both multi-megabyte
        // strings.
        EXPECT_TRUE(out.body == large) << path;
    }
}

TEST(Transport, AnOutsizedContentLengthClaimsNoMemory) {
    // A length far beyond what the answer brings is not reserved up front: the
    // exchange ends as a body error once the connection closes.
    test::RawServer server([](int socket) {
        test::read_request_head(socket);
        test::write_all(socket,
                        "HTTP/1.1 200 OK\r\nContent-Length: 1099511627776\r\n\r\n0123456789");
    });
    const auto out = get(server.url("/huge"));
    EXPECT_EQ(out.status, 200);
    EXPECT_EQ(out.error, "request or response body error for url (" + server.url("/huge") + ")");
}

TEST(Transport, FollowsUpToTenRedirects) {
    test::Server server;
    // /r/n redirects to /r/(n-1), with 302 for odd n and 307 for even n, until /r/0 answers done.
    server->Get(R"(/r/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
        const int n = std::stoi(req.matches[1]);
        if (n == 0) {
            res.set_content("done", "text/plain");
        } else {
            res.set_redirect("/r/" + std::to_string(n - 1), n % 2 ? 302 : 307);
            res.set_content("moved", "text/plain");
        }
    });
    server.start();
    // Ten redirects lead from /r/10 to /r/0, so this is the most allowed.
    auto ten = get(server.url("/r/10"));
    EXPECT_EQ(ten.status, 200);
    EXPECT_EQ(ten.body, "done");
    // Eleven redirects are needed here, so following fails, and the error names the URL first
    // requested.
    EXPECT_EQ(get(server.url("/r/11")).error,
              "error following redirect for url (" + server.url("/r/11") + ")");
}

TEST(Transport, AnUnfollowableRedirectFailsOnlyItsOwnExchange) {
    // Targets refused before any connection is made. The exchange after each takes the
    // easy handle the failed one had, were it kept.
    const std::vector<std::string> targets{"file:///etc/passwd", "ftp://127.0.0.1/x",
                                           "dict://127.0.0.1/"};
    test::Server server;
    server->Get(R"(/moved/(\d+))", [&](const httplib::Request& req, httplib::Response& res) {
        res.status = 302;
        // The index in the path picks the Location target.
        res.set_header("Location", targets.at(std::stoul(req.matches[1])));
    });
    server->Get("/next", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("ok", "text/plain");
    });
    server.start();
    auto transport = make_transport();
    test::run([&]() -> asio::awaitable<void> {
        for (std::size_t i = 0; i < targets.size(); ++i) {
            const auto moved = server.url("/moved/" + std::to_string(i));
            HttpRequest redirected{Method::Get, moved, {}, {}};
            const auto failed = co_await exchange(transport, std::move(redirected));
            EXPECT_EQ(failed.error, "error following redirect for url (" + moved + ")")
                << targets[i];
            HttpRequest next{Method::Get, server.url("/next"), {}, {}};
            // The same transport must still answer a normal request after each failed redirect.
            const auto answered = co_await exchange(transport, std::move(next));
            EXPECT_EQ(answered.error, "") << targets[i];
            EXPECT_EQ(answered.body, "ok") << targets[i];
        }
    }());
}

TEST(Transport, DecodesTheBodyAsLossyUtf8) {
    test::RawServer server([](int socket) {
        test::read_request_head(socket);
        // 0xFF can never appear in UTF-8.
        test::write_all(socket, "HTTP/1.1 200 OK\r\nContent-Length: 4\r\n\r\n[\xFF\"]");
    });
    // The bad byte becomes U+FFFD, encoded as EF BF BD, and the bytes around it are kept.
    EXPECT_EQ(get(server.url()).body, "[\xEF\xBF\xBD\"]");
}

TEST(Transport, CancellingAbandonsTheExchangeAtOnce) {
    std::promise<Clock::time_point> closed;
    // Blocks in recv until the client closes the connection, then records the time it did.
    test::RawServer silent([&](int socket) {
        test::read_request_head(socket);
        char c;
        ::recv(socket, &c, 1, 0);
        closed.set_value(Clock::now());
    });
    auto transport = make_transport();
    asio::io_context io;
    asio::cancellation_signal cancel;
    std::exception_ptr failure;
    // The completion handler keeps only the exception; the Outcome is ignored.
    asio::co_spawn(io, exchange(transport, HttpRequest{Method::Get, silent.url("/c"), {}, {}}),
                   asio::bind_cancellation_slot(
                       cancel.slot(), [&](std::exception_ptr e, Outcome) { failure = e; }));
    asio::steady_timer timer(io, 200ms);
    Clock::time_point cancelled_at;
    timer.async_wait([&](auto) {
        cancelled_at = Clock::now();
        // A terminal cancellation 200 ms in, while the server still holds the request unanswered.
        cancel.emit(asio::cancellation_type::terminal);
    });
    // Returns once the timer has fired and the exchange has ended.
    io.run();
    ASSERT_TRUE(failure);
    try {
        std::rethrow_exception(failure);
    } catch (const boost::system::system_error& e) {
        // The cancelled coroutine ends by throwing operation_aborted rather than returning an
        // Outcome.
        EXPECT_EQ(e.code(), asio::error::operation_aborted);
    }
    auto closed_at = closed.get_future();
    ASSERT_EQ(closed_at.wait_for(5s), std::future_status::ready);
    // The connection must be closed within 2 seconds of the cancel, not left until some later time
    // limit.
    EXPECT_LT(closed_at.get() - cancelled_at, 2s);
}

// An io_context's executor whose first posts from the transport's thread find no memory,
// as a wake-up does when memory runs out there.
class StarvedOnTheDriverThread {
  public:
    using Inner = decltype(asio::require(std::declval<asio::io_context::executor_type>(),
                                         asio::execution::blocking.never));

    // Copies share one failure counter through the shared_ptr, so all copies of this executor
    // count together.
    StarvedOnTheDriverThread(Inner inner, std::shared_ptr<std::atomic<int>> failures)
        : inner_(std::move(inner)), failures_(std::move(failures)) {}

    asio::execution_context& query(asio::execution::context_t) const noexcept {
        return asio::query(inner_, asio::execution::context);
    }
    // Always reports blocking.never, and require for it returns the executor unchanged, which
    // keeps this type usable where asio asks for a never-blocking executor.
    static constexpr asio::execution::blocking_t query(asio::execution::blocking_t) noexcept {
        return asio::execution::blocking.never;
    }
    StarvedOnTheDriverThread require(asio::execution::blocking_t::never_t) const { return *this; }

    template <class F>
    void execute(F&& f) const {
        // Linux limits thread names to 16 bytes including the terminating NUL.
        char name[16] = {};
        pthread_getname_np(pthread_self(), name, sizeof name);
        // Throws only on the thread named tessivar-http, and only while the counter was still
        // positive before the decrement. With a start of 2, the first two posts from that thread
        // throw; later ones run.
        if (std::string_view(name) == "tessivar-http" && failures_->fetch_sub(1) > 0) {
            throw std::bad_alloc();
        }
        inner_.execute(std::forward<F>(f));
    }

    // Equal when the wrapped executors are equal; the counter is not compared.
    bool operator==(const StarvedOnTheDriverThread& other) const noexcept {
        return inner_ == other.inner_;
    }

  private:
    Inner inner_;
    std::shared_ptr<std::atomic<int>> failures_;
};

TEST(Transport, AWakeUpThatFindsNoMemoryIsTriedAgain) {
    Recorder recorder;
    auto transport = make_transport();
    asio::io_context io;
    // The work guard keeps io.run from returning before the exchange has posted its work.
    auto work = asio::make_work_guard(io);
    std::thread runner([&] { io.run(); });
    // Two failing posts, consumed by the executor below.
    auto failures = std::make_shared<std::atomic<int>>(2);
    HttpRequest request{Method::Get, recorder.server.url(), {}, {}};
    auto outcome = asio::co_spawn(
        StarvedOnTheDriverThread(asio::require(io.get_executor(), asio::execution::blocking.never),
                                 failures),
        test::wrap(exchange(transport, std::move(request))), asio::use_future);
    // A bounded wait turns a lost wake-up into a failure instead of a hang.
    const auto status = outcome.wait_for(10s);
    // The guard is released and io is stopped before the join, or runner would never return.
    work.reset();
    io.stop();
    runner.join();
    ASSERT_EQ(status, std::future_status::ready);
    const auto out = outcome.get();
    ASSERT_TRUE(out);
    EXPECT_EQ(out->body, "ok");
    EXPECT_LE(failures->load(), 0);  // every post that failed was made again
}

TEST(Transport, DriverThreadLivesFromFirstSendToLastHolder) {
    Recorder recorder;
    // No driver thread exists before any transport does.
    ASSERT_EQ(test::driver_threads(), 0u);
    auto transport = make_transport();
    // Creating a transport alone starts no thread; the first send does.
    EXPECT_EQ(test::driver_threads(), 0u);

    auto answer =
        test::run(transport->send(HttpRequest{Method::Get, recorder.server.url(), {}, {}}));
    ASSERT_TRUE(answer);
    // The answer keeps the transport alive.
    EXPECT_EQ(test::driver_threads(), 1u);

    // The answer keeps the transport: its body still arrives with no other holder.
    transport.reset();
    EXPECT_EQ(test::run(std::move(*answer).text()).value_or(""), "ok");
    answer = tessivar_core::Unexpected(HttpError{});  // drops the last holder
    // Replacing the answer with an error drops the last holder of the transport, and the driver
    // thread ends.
    EXPECT_EQ(test::driver_threads(), 0u);
}

}  // namespace
