#pragma once
// A local HTTP server for the API tests: answers every method on every path from a
// script (per path, or one function for all), and records each request as it arrived.
#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tessivar_testing/server.hpp"

namespace test {

struct Answer {
    int status = 200;
    std::string body;
    std::vector<std::pair<std::string, std::string>> headers = {};
    std::chrono::milliseconds delay{0};  // before the answer's head goes out
    bool held = false;                   // held back until `release`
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
    using Answer = test::Answer;
    using Pairs = std::vector<std::pair<std::string, std::string>>;
    // Decides the answer from the path and the decoded query pairs in wire order.
    using Script = std::function<Answer(const std::string& path, const Pairs& pairs)>;

    RecordingServer() {
        const auto handler = [this](const httplib::Request& req, httplib::Response& res) {
            Answer answer = take_answer(req);
            if (answer.delay.count() > 0) std::this_thread::sleep_for(answer.delay);
            if (answer.held) {
                std::unique_lock lock(mutex_);
                ++holding_;
                changed_.notify_all();
                changed_.wait(lock, [&] { return released_; });
                --holding_;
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
    ~RecordingServer() { release(); }
    RecordingServer(const RecordingServer&) = delete;
    RecordingServer& operator=(const RecordingServer&) = delete;

    // The answers to requests for `path` (decoded, without the query), in order; the
    // last one repeats. A path without a script is answered 404.
    void script(const std::string& path, std::vector<Answer> answers) {
        std::lock_guard lock(mutex_);
        scripts_[path] = std::move(answers);
    }
    // One answer to every request for `path` from now on.
    void answer(const std::string& path, Answer answer) { script(path, {std::move(answer)}); }
    // Every request answered by what `script` says, whatever its path.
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

    std::vector<Received> received() const {
        std::lock_guard lock(mutex_);
        return received_;
    }
    // The request targets received so far, path and query as they came over the wire.
    std::vector<std::string> targets() const {
        std::vector<std::string> out;
        for (const auto& r : received()) out.push_back(r.target);
        return out;
    }
    // "{method} {target}" of each request received so far.
    std::vector<std::string> lines() const {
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
    Answer take_answer(const httplib::Request& req) {
        Script script;
        {
            std::lock_guard lock(mutex_);
            received_.push_back({req.method, req.target, req.body, req.headers});
            script = script_;
            if (!script) {
                auto& answers = scripts_[req.path];
                if (answers.empty()) return {404, R"({"error":"not found"})"};
                Answer answer = answers.front();
                if (answers.size() > 1) answers.erase(answers.begin());
                return answer;
            }
        }
        return script(req.path, query_pairs(req.target));
    }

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

    mutable std::mutex mutex_;
    std::condition_variable changed_;
    std::map<std::string, std::vector<Answer>> scripts_;
    Script script_;
    std::vector<Received> received_;
    std::size_t holding_ = 0;
    bool released_ = false;
    // Last, so that it stops (and its handlers end) before the state they use goes.
    Server server_;
};

}  // namespace test
