#pragma once
#include <chrono>
#include <cstdint>

#include <boost/asio/awaitable.hpp>

#include "tessivar_clob/api/health/server_time.hpp"
#include "tessivar_clob/error.hpp"
#include "tessivar_clob/request/request.hpp"
#include "tessivar_core/client.hpp"
#include "tessivar_core/result.hpp"

namespace tessivar_clob::api::health {

// The CLOB service's latency probe and clock.
class Health {
  public:
    Health(tessivar_core::client::HttpClient client, std::uint64_t chain_id)
        : client_(std::move(client)), chain_id_(chain_id) {}

    // GET /time, sent like every other CLOB request.
    request::Request<ServerTimeResponse> server_time() const;

    // The time from composing a GET of the base URL to its answer's head, sent straight
    // through the HTTP client: no permit, no rate limit, no retry, body never read. A
    // non-2xx answer gives its ClobError.
    boost::asio::awaitable<tessivar_core::Result<std::chrono::nanoseconds, ClobError>> ping() const;

    const tessivar_core::client::HttpClient& client() const { return client_; }
    std::uint64_t chain_id() const { return chain_id_; }

  private:
    tessivar_core::client::HttpClient client_;
    std::uint64_t chain_id_;
};

}  // namespace tessivar_clob::api::health
