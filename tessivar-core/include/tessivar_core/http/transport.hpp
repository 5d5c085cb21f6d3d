#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>

#include <boost/asio/awaitable.hpp>

#include "tessivar_core/http/request.hpp"
#include "tessivar_core/http/response.hpp"
#include "tessivar_core/http_error.hpp"
#include "tessivar_core/process.hpp"
#include "tessivar_core/result.hpp"

namespace tessivar_core::http {

namespace detail {
class Driver;
struct Transfer;
}  // namespace detail

struct TransportConfig {
    // Total time of one exchange, connecting and the whole answer included.
    std::uint64_t timeout_ms = 30000;
    // Idle connections kept open for reuse.
    std::size_t pool_size = 10;
};

// The HTTP client behind every API client: HTTP/1.1 over TLS 1.2+ with the built-in
// roots, a pool of reusable connections, redirects followed (at most 10), proxies from
// the usual environment variables, no cookies and no compression. One curl multi
// handle driven by one thread of its own, started on the first send and stopped when
// the last holder lets go; transfers cross into it through a small locked queue. In a
// forked child, the first send starts over with a handle and thread of its own.
class Transport : public std::enable_shared_from_this<Transport> {
  public:
    // Fails with a builder error when the HTTP library cannot be set up.
    static Result<std::shared_ptr<Transport>, HttpError> create(TransportConfig config);

    Transport(const Transport&) = delete;
    Transport& operator=(const Transport&) = delete;
    ~Transport();

    // Sends the request and completes once the answer's status and headers are in.
    // A failure to connect, send or receive, a time limit, or a redirect that cannot
    // be followed gives the matching error for the request's URL. Cancelling the wait
    // abandons the exchange at once. Memory exhausted while the exchange runs is
    // reported like any failed allocation, as std::bad_alloc, here or when the body
    // is read; the transport goes on serving other exchanges.
    boost::asio::awaitable<Result<Response, HttpError>> send(HttpRequest request);

    const TransportConfig& config() const { return config_; }

  private:
    friend class Response;
    friend struct process::ForkProbe;
    Transport(TransportConfig config, std::shared_ptr<detail::Driver> driver);
    static boost::asio::awaitable<Result<Response, HttpError>> send_on(
        std::shared_ptr<Transport> self, HttpRequest request);
    // The driver of this process: in a forked child, the first send builds a new one
    // (new thread, new connections). Null when the HTTP library cannot make one.
    std::shared_ptr<detail::Driver> driver();
    void abandon(std::shared_ptr<detail::Transfer> transfer);

    TransportConfig config_;
    // Of this process: a child never waits on a parent thread's hold.
    mutable process::Mutex mutex_;
    std::shared_ptr<detail::Driver> driver_;
};

}  // namespace tessivar_core::http
