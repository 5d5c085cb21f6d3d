// Sends 10k GETs through one HttpClient (no rate limiter) with 16 in flight against a
// local server in a child process, then the same URLs with the curl command-line tool
// (--parallel --parallel-max 16), and reports requests per second and CPU time per
// request of each client process.
//
//   http_client_bench [requests] [in-flight]        both clients, server in a child
//   http_client_bench serve                          the server alone; prints its URL
//   http_client_bench [requests] [in-flight] URL     this client alone, for profiling
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <thread>

#include "tessivar_core/request.hpp"
#include "tessivar_testing/server.hpp"

namespace {

namespace asio = boost::asio;
using namespace tessivar_core;
using Clock = std::chrono::steady_clock;

// The fixed body of every /markets answer; each request reads it into a json::Value, so that
// parsing counts toward the client's CPU figure.
constexpr std::string_view kBody = R"({"id":"12","question":"Will it rain?","active":true})";

// Wraps error::ApiError so it can serve as the error type of the requests below; from_response
// awaits ApiError::from_response on the response and wraps what it gives.
struct BenchError {
    error::ApiError inner;
    BenchError(error::ApiError e) : inner(std::move(e)) {}
    static asio::awaitable<BenchError> from_response(http::Response response) {
        co_return BenchError(co_await error::ApiError::from_response(std::move(response)));
    }
};

// Runs in a forked child. The port goes into the pipe before listening starts, so the parent's
// blocking read returns only once the server is bound. listen_after_bind blocks for the life of
// the server.
[[noreturn]] void serve(int port_pipe) {
    test::Server server(64);
    server->Get("/markets", [](const httplib::Request&, httplib::Response& res) {
        res.set_content(std::string(kBody), "application/json");
    });
    const int port = server.port();
    if (::write(port_pipe, &port, sizeof port) != sizeof port) std::_Exit(1);
    server->listen_after_bind();
    // _Exit skips static destructors and stdio flushing, so nothing buffered in the parent before
    // the fork is written twice.
    std::_Exit(0);
}

// Adds user and system time, with seconds and microseconds summed separately: 1 s 600000 us user
// plus 0 s 500000 us system gives 1 + 1.1 = 2.1 s.
double cpu_seconds(const rusage& u) {
    return static_cast<double>(u.ru_utime.tv_sec + u.ru_stime.tv_sec) +
           static_cast<double>(u.ru_utime.tv_usec + u.ru_stime.tv_usec) / 1e6;
}

struct Figures {
    double seconds;
    double cpu;
};

// For example, 10000 requests in 0.5 s with 2 s of CPU print 20000 requests/s and 200 us CPU per
// request.
void report(const char* who, int requests, Figures f) {
    std::printf("%-10s %8.0f requests/s  %7.1f us CPU per request  (%d requests in %.3f s)\n", who,
                requests / f.seconds, f.cpu / requests * 1e6, requests, f.seconds);
}

// Runs in_flight coroutines on one io_context. They draw request indices from a shared counter
// until `requests` have been sent. Both wall time and this process's CPU time are measured, and
// building the client happens before either measurement starts.
Figures run_client(const std::string& base, int requests, int in_flight) {
    client::HttpClientBuilder builder;
    builder.base_url = base;
    builder.pool_size = static_cast<std::size_t>(in_flight);
    auto client = std::move(builder).build();
    if (!client) {
        std::fprintf(stderr, "build: %s\n", client.error().to_string().c_str());
        std::exit(1);
    }

    // fetch_add hands out 0, 1, 2, and so on. A worker stops on its first draw that is at least
    // `requests`, so exactly `requests` sends happen in total; with 10000 requests and 16 workers,
    // the final draws are 10000 to 10015.
    std::atomic<int> next{0};
    std::atomic<int> failed{0};
    // The concurrency hint 1 matches the single thread that calls io.run().
    asio::io_context io(1);
    const auto worker = [&]() -> asio::awaitable<void> {
        while (next.fetch_add(1) < requests) {
            // Path and query (/markets?limit=10) match the URL given to curl, so both clients
            // fetch the same thing.
            auto request = request::Request<json::Value, BenchError>(*client, "/markets");
            request.query("limit", std::uint32_t{10});
            const auto result = co_await std::move(request).send();
            // A failed request is counted and the loop goes on; its time stays in the figures.
            if (!result) failed++;
        }
    };

    rusage before{}, after{};
    ::getrusage(RUSAGE_SELF, &before);
    const auto start = Clock::now();
    // Each co_spawn copies the lambda, but the copies capture by reference, so they share next,
    // failed and client.
    for (int i = 0; i < in_flight; ++i) asio::co_spawn(io, worker, asio::detached);
    // Returns once every worker has finished, since nothing else is queued on io.
    io.run();
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    ::getrusage(RUSAGE_SELF, &after);
    if (failed) std::fprintf(stderr, "%d requests failed\n", failed.load());
    return {elapsed.count(), cpu_seconds(after) - cpu_seconds(before)};
}

// Writes one url/output pair per request to a config file, then runs curl in a child. wait4
// returns the child's own resource use, so the CPU figure covers curl and not this process. Wall
// time includes fork and exec.
Figures run_curl(const std::string& base, int requests, int in_flight) {
    // The pid suffix keeps two benchmarks running at once from sharing a file.
    const std::string config = "/tmp/http_client_bench_urls." + std::to_string(::getpid());
    {
        // The inner scope closes the stream, flushing the file before curl reads it.
        std::ofstream out(config);
        for (int i = 0; i < requests; ++i) {
            // Bodies go to /dev/null, so curl's work ends at reading them.
            out << "url = \"" << base << "/markets?limit=10\"\noutput = \"/dev/null\"\n";
        }
    }
    const std::string max = std::to_string(in_flight);
    const auto start = Clock::now();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // The parallel progress meter writes to stderr even when silent.
        std::freopen("/dev/null", "w", stderr);
        ::execlp("curl", "curl", "--silent", "--parallel", "--parallel-max", max.c_str(),
                 "--config", config.c_str(), static_cast<char*>(nullptr));
        // Reached only if execlp fails, for example when curl is not on PATH; the parent then
        // reports the status.
        std::_Exit(127);
    }
    int status = 0;
    rusage usage{};
    ::wait4(pid, &status, 0, &usage);
    const std::chrono::duration<double> elapsed = Clock::now() - start;
    std::remove(config.c_str());
    // status is the raw wait status; on Linux an exit code of 127 prints as 32512 (127 << 8).
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "curl failed (status %d)\n", status);
    }
    return {elapsed.count(), cpu_seconds(usage)};
}

}  // namespace

int main(int argc, char** argv) {
    // Starts the server in a child, prints its URL and returns while the child keeps serving, so a
    // separately run client can be profiled against it.
    if (argc > 1 && std::string_view(argv[1]) == "serve") {
        int fds[2];
        if (::pipe(fds) != 0) return 1;
        if (::fork() == 0) {
            // Leaves the caller's output, so that a shell capturing it is not held up.
            std::freopen("/dev/null", "w", stdout);
            // serve never returns, so the child does not go on to the code below.
            serve(fds[1]);
        }
        int port = 0;
        if (::read(fds[0], &port, sizeof port) != sizeof port) return 1;
        std::printf("http://127.0.0.1:%d\n", port);
        return 0;
    }
    // atoi gives 0 for text that is not a number.
    const int requests = argc > 1 ? std::atoi(argv[1]) : 10'000;
    const int in_flight = argc > 2 ? std::atoi(argv[2]) : 16;
    // A third argument names an external server: no warm-up, no curl, no child server.
    if (argc > 3) {
        report("tessivar", requests, run_client(argv[3], requests, in_flight));
        return 0;
    }

    int pipe_fds[2];
    if (::pipe(pipe_fds) != 0) return 1;
    const pid_t server = ::fork();
    if (server == 0) serve(pipe_fds[1]);
    int port = 0;
    if (::read(pipe_fds[0], &port, sizeof port) != sizeof port) return 1;
    const std::string base = "http://127.0.0.1:" + std::to_string(port);

    // A short warm-up of the server's threads, not measured.
    run_client(base, 200, in_flight);
    // The measured run follows the unmeasured 200-request warm-up; curl runs next against the
    // same, already warmed server, which is then terminated and reaped.
    report("tessivar", requests, run_client(base, requests, in_flight));
    report("curl", requests, run_curl(base, requests, in_flight));

    ::kill(server, SIGTERM);
    ::waitpid(server, nullptr, 0);
    return 0;
}
