/*
 * Runs the raw TCP test server and its socket helpers. The constructor binds a loopback listener
 * on a kernel-chosen port. An accept thread then gives each connection its own handler thread,
 * which runs the script and closes the socket. The destructor stops accepting first and then joins
 * the accept thread and every handler.
 */
#include "tessivar_testing/server.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace test {

RawServer::RawServer(std::function<void(int)> script) : script_(std::move(script)) {
    listener_ = ::socket(AF_INET, SOCK_STREAM, 0);
    int one = 1;
    ::setsockopt(listener_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    // Port 0 lets the kernel choose; getsockname reads the chosen port back.
    address.sin_port = 0;
    ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address);
    ::listen(listener_, 64);
    socklen_t length = sizeof address;
    ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length);
    port_ = ntohs(address.sin_port);
    thread_ = std::thread([this] {
        for (;;) {
            const int client = ::accept(listener_, nullptr, nullptr);
            // accept fails once the destructor shuts the listener down; a connection that arrives
            // while stopping is closed unanswered.
            if (client < 0 || stopping_) {
                if (client >= 0) ::close(client);
                return;
            }
            ++connections_;
            std::lock_guard lock(mutex_);
            handlers_.emplace_back([this, client] {
                script_(client);
                ::close(client);
            });
        }
    });
}

RawServer::~RawServer() {
    stopping_ = true;
    ::shutdown(listener_, SHUT_RDWR);
    ::close(listener_);
    thread_.join();
    // The accept thread has ended by now, so no handler can be added during this loop.
    std::lock_guard lock(mutex_);
    for (auto& handler : handlers_) handler.join();
}

std::string read_request_head(int socket) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
        const auto n = ::recv(socket, buffer, sizeof buffer, 0);
        // On close or error the head is returned as read so far, possibly without its terminator;
        // it may also hold bytes past it.
        if (n <= 0) break;
        head.append(buffer, static_cast<std::size_t>(n));
    }
    return head;
}

void write_all(int socket, std::string_view data) {
    while (!data.empty()) {
        // MSG_NOSIGNAL turns a closed peer into an error return instead of SIGPIPE; on failure the
        // rest is dropped.
        const auto n = ::send(socket, data.data(), data.size(), MSG_NOSIGNAL);
        if (n <= 0) return;
        data.remove_prefix(static_cast<std::size_t>(n));
    }
}

int closed_port() {
    const int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&address), &length);
    ::close(s);
    return ntohs(address.sin_port);
}

}  // namespace test
