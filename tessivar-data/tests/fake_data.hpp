#pragma once
// A Data API server on an ephemeral port of 127.0.0.1 whose answers a test scripts as a
// function of the request, recording every request target; and helpers that run
// coroutines and build clients against it.
#include <httplib.h>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_future.hpp>
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tessivar_core/client.hpp"
#include "tessivar_core/rate_limit.hpp"

namespace data_test {

namespace asio = boost::asio;

template <class T>
asio::awaitable<std::optional<T>> wrap(asio::awaitable<T> task) {
    co_return co_await std::move(task);
}

// Runs one coroutine to completion on `io` and gives its result. The context must
// outlive every client its coroutines used: a client's transport thread may still hold
// an executor of the context for a moment after the last answer.
template <class T>
T run(asio::io_context& io, asio::awaitable<T> task) {
    io.restart();
    auto future = asio::co_spawn(io, wrap(std::move(task)), asio::use_future);
    io.run();
    return *future.get();
}

class FakeData {
  public:
    struct Answer {
        int status = 200;
        std::string body;
        std::multimap<std::string, std::string> headers = {};
        // Held back until `release` is called.
        bool held = false;
    };
    // Decides the answer from the path and the decoded query pairs in wire order.
    using Script = std::function<Answer(const std::string& path,
                                        const std::vector<std::pair<std::string, std::string>>&)>;

    FakeData() {
        server_.new_task_queue = [] { return new httplib::ThreadPool(8); };
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Answer answer{404, R"({"error":"not found"})"};
            Script script;
            {
                std::lock_guard lock(mutex_);
                targets_.push_back(request.target);
                script = script_;
            }
            if (script) answer = script(request.path, query_pairs(request.target));
            if (answer.held) {
                std::unique_lock lock(mutex_);
                ++holding_;
                changed_.notify_all();
                changed_.wait(lock, [&] { return released_; });
                --holding_;
            }
            response.status = answer.status;
            for (const auto& [name, value] : answer.headers) response.set_header(name, value);
            response.set_content(answer.body, "application/json");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // A stop that comes before the loop runs would be lost, and the join would hang.
        while (!server_.is_running()) std::this_thread::yield();
    }
    ~FakeData() {
        release();
        server_.stop();
        thread_.join();
    }
    FakeData(const FakeData&) = delete;
    FakeData& operator=(const FakeData&) = delete;

    void script(Script script) {
        std::lock_guard lock(mutex_);
        script_ = std::move(script);
    }
    // Answers every request with the same answer.
    void answer(Answer answer) {
        script([answer](const auto&, const auto&) { return answer; });
    }

    // Lets every held answer (and every later one) go.
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    // Waits until `n` answers are held back.
    void wait_holding(std::size_t n) {
        std::unique_lock lock(mutex_);
        changed_.wait(lock, [&] { return holding_ >= n; });
    }

    std::size_t holding() const {
        std::lock_guard lock(mutex_);
        return holding_;
    }

    // The request targets received so far, path and query as they came over the wire.
    std::vector<std::string> targets() const {
        std::lock_guard lock(mutex_);
        return targets_;
    }

    std::string url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

    // A client of this server: no rate limiter unless asked, quick retries.
    tessivar_core::client::HttpClient client(std::optional<std::size_t> max_concurrent = {}) const {
        tessivar_core::client::HttpClientBuilder builder;
        builder.base_url = url();
        builder.max_concurrent = max_concurrent;
        builder.retry_config = {5, 20, 3};
        builder.rate_limiter =
            tessivar_core::rate_limit::RateLimiter(100000, std::chrono::seconds(10), {});
        return *std::move(builder).build();
    }

  private:
    static std::vector<std::pair<std::string, std::string>> query_pairs(const std::string& target) {
        std::vector<std::pair<std::string, std::string>> out;
        const auto q = target.find('?');
        if (q == std::string::npos) return out;
        const std::string query = target.substr(q + 1);
        std::size_t start = 0;
        while (start <= query.size()) {
            std::size_t end = query.find('&', start);
            if (end == std::string::npos) end = query.size();
            const std::string pair = query.substr(start, end - start);
            const auto eq = pair.find('=');
            out.emplace_back(httplib::detail::decode_url(pair.substr(0, eq), true),
                             eq == std::string::npos
                                 ? std::string()
                                 : httplib::detail::decode_url(pair.substr(eq + 1), true));
            start = end + 1;
        }
        return out;
    }

    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::condition_variable changed_;
    Script script_;
    std::vector<std::string> targets_;
    std::size_t holding_ = 0;
    bool released_ = false;
};

}  // namespace data_test
