#pragma once
// A Data API server on an ephemeral port of 127.0.0.1 that answers each path with a
// scripted answer (or asks a script function) and records the target of every request.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tessivar_core/client.hpp"
#include "tessivar_core/rate_limit.hpp"

namespace test_support {

class FakeData {
  public:
    struct Answer {
        int status = 200;
        std::string body;
        std::multimap<std::string, std::string> headers;
        std::chrono::milliseconds delay{0};  // before the answer's head goes out
        bool held = false;                   // held back until `release`
    };
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Decides the answer from the path and the decoded query pairs in wire order.
    using Script = std::function<Answer(const std::string& path, const Pairs& pairs)>;

    FakeData() {
        server_.new_task_queue = [] { return new httplib::ThreadPool(8); };
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Answer answer{404, R"({"error":"not found"})", {}, {}};
            Script script;
            {
                std::lock_guard lock(mutex_);
                targets_.push_back(request.target);
                script = script_;
                if (auto it = answers_.find(request.path); it != answers_.end())
                    answer = it->second;
            }
            if (script) answer = script(request.path, query_pairs(request.target));
            std::this_thread::sleep_for(answer.delay);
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

    // Answers GETs of `path` (decoded, without the query) with `answer` from now on.
    void answer(const std::string& path, Answer answer) {
        std::lock_guard lock(mutex_);
        answers_[path] = std::move(answer);
    }
    // Answers every GET with what `script` says, whatever its path.
    void script(Script script) {
        std::lock_guard lock(mutex_);
        script_ = std::move(script);
    }

    // Lets every held answer (and every later one) go.
    void release() {
        std::lock_guard lock(mutex_);
        released_ = true;
        changed_.notify_all();
    }
    // How many answers are held back right now.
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

    // A client of this server with quick retries and a limiter that never waits.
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
    static Pairs query_pairs(const std::string& target) {
        Pairs out;
        const auto q = target.find('?');
        if (q == std::string::npos) return out;
        const std::string query = target.substr(q + 1);
        for (std::size_t start = 0; start <= query.size();) {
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
    std::map<std::string, Answer> answers_;
    Script script_;
    std::vector<std::string> targets_;
    std::size_t holding_ = 0;
    bool released_ = false;
};

}  // namespace test_support
