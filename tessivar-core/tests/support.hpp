#pragma once
// Shared helpers of the HTTP core tests: running coroutines, a manual clock, and
// local servers on 127.0.0.1.
#include <atomic>
#include <chrono>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_future.hpp>

#include "tessivar_core/clock.hpp"

namespace test {

namespace asio = boost::asio;

// co_spawn wants results it can default-construct; an optional always is.
template <class T>
asio::awaitable<std::optional<T>> wrap(asio::awaitable<T> task) {
    co_return co_await std::move(task);
}

// Runs one coroutine to completion on a fresh io_context and gives its result.
template <class T>
T run(asio::awaitable<T> task) {
    asio::io_context io;
    auto future = asio::co_spawn(io, wrap(std::move(task)), asio::use_future);
    io.run();
    return *future.get();
}

inline void run(asio::awaitable<void> task) {
    asio::io_context io;
    auto future = asio::co_spawn(io, std::move(task), asio::use_future);
    io.run();
    future.get();
}

// A clock that only moves when told to, or when someone sleeps on it: a sleep jumps
// straight to its deadline, so spacing comes out exact and nothing waits for real.
class ManualClock final : public tessivar_core::rate_limit::Clock {
  public:
    using Instant = tessivar_core::rate_limit::Instant;

    Instant now() const override { return Instant(std::chrono::nanoseconds(now_.load())); }

    asio::awaitable<void> sleep_until(Instant deadline) const override {
        const auto target = deadline.time_since_epoch().count();
        auto current = now_.load();
        while (current < target && !now_.compare_exchange_weak(current, target)) {
        }
        {
            std::lock_guard lock(mutex_);
            sleeps_.push_back(deadline);
        }
        co_return;
    }

    void advance(std::chrono::nanoseconds by) { now_ += by.count(); }
    std::chrono::nanoseconds elapsed() const { return std::chrono::nanoseconds(now_.load()); }
    std::vector<Instant> sleeps() const {
        std::lock_guard lock(mutex_);
        return sleeps_;
    }

  private:
    mutable std::atomic<std::int64_t> now_{1'000'000'000};
    mutable std::mutex mutex_;
    mutable std::vector<Instant> sleeps_;
};

// An in-process HTTP server on an ephemeral port of 127.0.0.1.
class Server {
  public:
    Server() {
        server_.set_keep_alive_max_count(100000);
        // One thread per kept-alive connection: plenty for the concurrency of the tests.
        server_.new_task_queue = [] { return new httplib::ThreadPool(32); };
        // Answers go out in two writes (head, body); without this, Nagle holds the
        // second back until the client's delayed acknowledgement.
        socket_t listener = -1;
        server_.set_socket_options([&listener](socket_t socket) {
            listener = socket;
            int one = 1;
            ::setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
            ::setsockopt(socket, IPPROTO_TCP, TCP_NODELAY, &one, sizeof one);
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The library listens with a backlog of 5; connections beyond it would wait a
        // second for the SYN to be sent again.
        ::listen(listener, 128);
    }
    ~Server() { stop(); }

    httplib::Server& operator*() { return server_; }
    httplib::Server* operator->() { return &server_; }

    void start() {
        // Bound already: connections wait in the backlog until the loop runs.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
    }
    void stop() {
        if (thread_.joinable()) {
            server_.stop();
            thread_.join();
        }
    }

    int port() const { return port_; }
    std::string url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

// A raw TCP server that answers each connection with a script of its own: for answers
// no well-behaved server would give. `script` gets the connected socket.
class RawServer {
  public:
    explicit RawServer(std::function<void(int socket)> script);
    ~RawServer();

    int port() const { return port_; }
    std::string url(const std::string& path = "/") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    int connections() const { return connections_.load(); }

  private:
    int listener_ = -1;
    int port_ = 0;
    std::atomic<bool> stopping_{false};
    std::atomic<int> connections_{0};
    std::function<void(int)> script_;
    std::thread thread_;
    std::mutex mutex_;
    std::vector<std::thread> handlers_;
};

// Reads from the socket until the end of a request head ("\r\n\r\n"); gives the head.
std::string read_request_head(int socket);
void write_all(int socket, std::string_view data);

// A port on 127.0.0.1 where nothing listens.
int closed_port();

}  // namespace test
