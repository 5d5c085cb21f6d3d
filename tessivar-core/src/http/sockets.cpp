/*
 * Matches the ends the HTTP library reports for a connection to a socket in the driver's record,
 * by asking the system for each socket's local and peer address, and checks a socket for pending
 * input without blocking.
 */
#include "http/sockets.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace tessivar_core::http::detail {
namespace {

struct End {
    char ip[INET6_ADDRSTRLEN] = {};
    int port = 0;
};

// One end of a socket in the text the HTTP library uses; none when it cannot be told.
std::optional<End> end_of(curl_socket_t socket, bool peer) {
    sockaddr_storage address{};
    socklen_t length = sizeof address;
    auto* raw = reinterpret_cast<sockaddr*>(&address);
    if ((peer ? getpeername(socket, raw, &length) : getsockname(socket, raw, &length)) != 0) {
        return std::nullopt;
    }
    End end;
    // Only IPv4 and IPv6 give a textual end; any other family yields none. An IPv6 loopback peer,
    // for example, reads as "::1", with its port converted from network order.
    if (address.ss_family == AF_INET) {
        const auto& in = reinterpret_cast<const sockaddr_in&>(address);
        if (inet_ntop(AF_INET, &in.sin_addr, end.ip, sizeof end.ip) == nullptr) return std::nullopt;
        end.port = ntohs(in.sin_port);
    } else if (address.ss_family == AF_INET6) {
        const auto& in = reinterpret_cast<const sockaddr_in6&>(address);
        if (inet_ntop(AF_INET6, &in.sin6_addr, end.ip, sizeof end.ip) == nullptr) {
            return std::nullopt;
        }
        end.port = ntohs(in.sin6_port);
    } else {
        return std::nullopt;
    }
    return end;
}

bool is(const std::optional<End>& end, std::string_view ip, int port) {
    return end && end->port == port && std::string_view(end->ip) == ip;
}

}  // namespace

std::optional<Sockets::Found> Sockets::find(std::string_view local_ip, int local_port,
                                            std::string_view peer_ip, int peer_port) const {
    // Each candidate costs up to two system calls, so the search is linear in the sockets held;
    // the first socket whose ends match is returned.
    for (const auto& [socket, exchange] : sockets_) {
        if (!is(end_of(socket, false), local_ip, local_port)) continue;
        // A peer that reset the connection has no address left; its local end decides.
        const auto peer = end_of(socket, true);
        if (!peer || is(peer, peer_ip, peer_port)) return Found{socket, exchange};
    }
    return std::nullopt;
}

bool Sockets::has_input(curl_socket_t socket) {
    pollfd watch{socket, POLLIN, 0};
    // A zero timeout makes poll return at once; any reported event, whether readable data, hangup
    // or error, counts as input.
    return poll(&watch, 1, 0) > 0 && watch.revents != 0;
}

}  // namespace tessivar_core::http::detail
