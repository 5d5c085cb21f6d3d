#pragma once
// A Data API server on an ephemeral port of 127.0.0.1 that answers each path with a
// scripted answer and records the target of every request it gets.
#include <httplib.h>

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace test_support {

class FakeData {
  public:
    struct Answer {
        int status = 200;
        std::string body;
        std::multimap<std::string, std::string> headers;
        std::chrono::milliseconds delay{0};  // before the answer's head goes out
    };

    FakeData() {
        server_.Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
            Answer answer{404, R"({"error":"not found"})", {}, {}};
            {
                std::lock_guard lock(mutex_);
                targets_.push_back(request.target);
                if (auto it = answers_.find(request.path); it != answers_.end())
                    answer = it->second;
            }
            std::this_thread::sleep_for(answer.delay);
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

    // The request targets received so far, path and query as they came over the wire.
    std::vector<std::string> targets() const {
        std::lock_guard lock(mutex_);
        return targets_;
    }

    std::string url(const std::string& path = "") const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }

  private:
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Answer> answers_;
    std::vector<std::string> targets_;
};

}  // namespace test_support
