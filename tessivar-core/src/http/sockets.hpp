#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <unordered_map>

#include <curl/curl.h>

namespace tessivar_core::http::detail {

// The sockets of one driver's connections, each with the number of the exchange that
// opened it: what tells a connection taken from the pool from one made for the
// exchange at hand. Driver thread only.
class Sockets {
  public:
    struct Found {
        curl_socket_t socket;
        std::uint64_t opened_by;
    };

    void opened(curl_socket_t socket, std::uint64_t exchange) { sockets_[socket] = exchange; }
    void closed(curl_socket_t socket) { sockets_.erase(socket); }

    // The socket of the connection with these ends, as the HTTP library reports them.
    std::optional<Found> find(std::string_view local_ip, int local_port, std::string_view peer_ip,
                              int peer_port) const;

    // Whether bytes, an end of stream or an error wait on a socket that should be idle.
    static bool has_input(curl_socket_t socket);

  private:
    std::unordered_map<curl_socket_t, std::uint64_t> sockets_;
};

}  // namespace tessivar_core::http::detail
