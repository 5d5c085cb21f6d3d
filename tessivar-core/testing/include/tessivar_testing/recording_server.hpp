#pragma once
// A local HTTP server for the API tests: answers every method on every path from a
// script per path, and records each request as it arrived.
#include <map>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "tessivar_testing/server.hpp"

namespace test {

struct Answer {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers = {};
};

struct Received {
    std::string method;
    std::string target;  // path and query, as sent
    std::string body;
    httplib::Headers headers;

    std::size_t count(const std::string& name) const { return headers.count(name); }
    std::string header(const std::string& name) const {
        auto it = headers.find(name);
        return it == headers.end() ? "" : it->second;
    }
};

class RecordingServer {
  public:
    RecordingServer() {
        const auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            Answer answer;
            {
                std::lock_guard lock(mutex_);
                received_.push_back({req.method, req.target, req.body, req.headers});
                auto& script = scripts_[req.path];
                if (script.empty()) {
                    answer = {404, R"({"error":"not found"})"};
                } else {
                    answer = script.front();
                    if (script.size() > 1) script.erase(script.begin());
                }
            }
            res.status = answer.status;
            for (const auto& [name, value] : answer.headers) res.set_header(name, value);
            res.set_content(answer.body, "application/json");
        };
        server_->Get(".*", handler);
        server_->Post(".*", handler);
        server_->Put(".*", handler);
        server_->Delete(".*", handler);
        server_->Patch(".*", handler);
        server_.start();
    }

    // The answers to requests for `path` (decoded, without the query), in order; the
    // last one repeats. A path without a script is answered 404.
    void script(const std::string& path, std::vector<Answer> answers) {
        std::lock_guard lock(mutex_);
        scripts_[path] = std::move(answers);
    }
    // One answer to every request for `path` from now on.
    void answer(const std::string& path, Answer answer) { script(path, {std::move(answer)}); }

    std::vector<Received> received() {
        std::lock_guard lock(mutex_);
        return received_;
    }
    // The request targets received so far, path and query as they came over the wire.
    std::vector<std::string> targets() {
        std::vector<std::string> out;
        for (const auto& r : received()) out.push_back(r.target);
        return out;
    }
    // "{method} {target}" of each request received so far.
    std::vector<std::string> lines() {
        std::vector<std::string> out;
        for (const auto& r : received()) out.push_back(r.method + " " + r.target);
        return out;
    }
    void clear() {
        std::lock_guard lock(mutex_);
        received_.clear();
    }

    std::string url(const std::string& path = "") const { return server_.url(path); }

  private:
    Server server_;
    std::mutex mutex_;
    std::map<std::string, std::vector<Answer>> scripts_;
    std::vector<Received> received_;
};

}  // namespace test
