#pragma once
// Local servers on 127.0.0.1 for the tests and benchmarks: an in-process HTTP server
// and a raw TCP server for answers no well-behaved server would give.
#include <atomic>
#include <cstddef>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <httplib.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

namespace test {

// An in-process HTTP server on an ephemeral port of 127.0.0.1.
class Server {
  public:
    // `threads`: one per kept-alive connection, as many as the clients keep open.
    explicit Server(std::size_t threads = 32) {
        server_.set_keep_alive_max_count(100000);
        server_.new_task_queue = [threads] { return new httplib::ThreadPool(threads); };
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
        // A stop that came before the loop runs would be lost, and the join would hang.
        while (!server_.is_running()) std::this_thread::yield();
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
