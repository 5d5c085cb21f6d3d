// Times each stage of one large 2xx answer: the transfer until the head, the body's
// arrival, the UTF-8 check, decoding into Gamma markets and writing them back to JSON
// values. The body (a JSON file, e.g. the 500-market listing of gamma_listing.py) is
// served by a local server in a child process.
//
//   large_body_bench BODY.json [runs]          served by a child process
//   large_body_bench BODY.json runs URL         fetched from URL (its path included)
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "tessivar_core/http/transport.hpp"
#include "tessivar_core/json/read.hpp"
#include "tessivar_core/utf8.hpp"
#include "tessivar_gamma/types/market.hpp"
#include "tessivar_testing/server.hpp"

namespace {

namespace asio = boost::asio;
using namespace tessivar_core;
using Clock = std::chrono::steady_clock;

// Runs in a forked child. body is captured by reference and stays alive because serve never
// returns to main's frame.
[[noreturn]] void serve(const std::string& body, int port_pipe) {
    test::Server server;
    server->Get("/markets", [&body](const httplib::Request&, httplib::Response& res) {
        res.set_content(body, "application/json");
    });
    const int port = server.port();
    if (::write(port_pipe, &port, sizeof port) != sizeof port) std::_Exit(1);
    server->listen_after_bind();
    std::_Exit(0);
}

double ms(Clock::duration d) {
    return std::chrono::duration<double, std::milli>(d).count();
}

// One vector per stage, one entry per measured run.
struct Stages {
    std::vector<double> head, body, utf8, decode, write;
};

// Marks six times around five stages of one request. Times are pushed only after every stage
// succeeds, so the five vectors stay the same length. A failure throws, which ends this run and
// every run after it.
asio::awaitable<void> once(http::Transport& transport, const std::string& url, Stages& s) {
    const auto t0 = Clock::now();
    // Named: see the co_await note in tessivar_core/result.hpp.
    http::HttpRequest request{http::Method::Get, url, {}, {}};
    auto answer = co_await transport.send(std::move(request));
    if (!answer) throw std::runtime_error("send failed");
    const auto t1 = Clock::now();
    auto bytes = co_await std::move(*answer).bytes();
    if (!bytes) throw std::runtime_error("body failed");
    const auto t2 = Clock::now();
    // Timed as the utf8 stage.
    auto text = utf8::decode_lossy(std::move(*bytes));
    const auto t3 = Clock::now();
    auto markets = json::from_str<std::vector<tessivar_gamma::types::Market>>(text);
    if (!markets) throw std::runtime_error("decode failed: " + markets.error().to_string());
    const auto t4 = Clock::now();
    std::vector<json::Value> values;
    values.reserve(markets->size());
    // Writes each decoded market back to a JSON value; this is the write stage.
    for (const auto& m : *markets) values.push_back(json::to_value(m));
    const auto t5 = Clock::now();
    s.head.push_back(ms(t1 - t0));
    s.body.push_back(ms(t2 - t1));
    s.utf8.push_back(ms(t3 - t2));
    s.decode.push_back(ms(t4 - t3));
    s.write.push_back(ms(t5 - t4));
}

// Takes a copy and sorts it. For an even count this gives the upper middle: with 30 runs it is
// index 15, the 16th smallest.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: large_body_bench BODY.json [runs]\n");
        return 2;
    }
    std::ifstream in(argv[1], std::ios::binary);
    std::stringstream buffer;
    buffer << in.rdbuf();
    const std::string body = buffer.str();
    // 30 runs unless given; atoi gives 0 for text that is not a number.
    const int runs = argc > 2 ? std::atoi(argv[2]) : 30;

    pid_t server = 0;
    std::string url = argc > 3 ? argv[3] : "";
    // Without a URL argument, the file's body is served by a child process on a local port.
    if (url.empty()) {
        int fds[2];
        if (::pipe(fds) != 0) return 1;
        server = ::fork();
        if (server == 0) serve(body, fds[1]);
        int port = 0;
        if (::read(fds[0], &port, sizeof port) != sizeof port) return 1;
        url = "http://127.0.0.1:" + std::to_string(port) + "/markets";
    }

    // Created with a default configuration; if that fails, the program exits with 1.
    auto transport = http::Transport::create({});
    if (!transport) return 1;
    Stages stages;
    asio::io_context io(1);
    // One coroutine runs a warm-up into a discarded Stages, then the measured runs one after
    // another.
    asio::co_spawn(
        io,
        [&]() -> asio::awaitable<void> {
            Stages warm;
            co_await once(**transport, url, warm);
            for (int i = 0; i < runs; ++i) co_await once(**transport, url, stages);
        },
        asio::detached);
    io.run();

    std::printf("%zu bytes, %d runs; median (best) in ms\n", body.size(), runs);
    const auto show = [](const char* stage, const std::vector<double>& v) {
        std::printf("  %-8s %7.2f (%6.2f)\n", stage, median(v),
                    *std::min_element(v.begin(), v.end()));
    };
    show("head", stages.head);
    show("body", stages.body);
    show("utf8", stages.utf8);
    show("decode", stages.decode);
    show("write", stages.write);
    // server stays 0 when a URL was given, so only a started child is terminated and reaped.
    if (server != 0) {
        ::kill(server, SIGTERM);
        ::waitpid(server, nullptr, 0);
    }
    return 0;
}
