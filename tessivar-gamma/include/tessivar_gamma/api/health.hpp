#pragma once
#include <chrono>

#include <boost/asio/awaitable.hpp>

#include "tessivar_core/client.hpp"
#include "tessivar_core/result.hpp"
#include "tessivar_gamma/error.hpp"

namespace tessivar_gamma::api::health {

// The health probe of one client.
class Health {
  public:
    explicit Health(tessivar_core::client::HttpClient client) : client_(std::move(client)) {}

    // One GET of /status, never retried: the time from sending until the answer's status
    // and headers arrive, excluding the waits for a permit and the rate limiter. A 2xx
    // answer's body is not read; any other status is the error built from the answer.
    boost::asio::awaitable<tessivar_core::Result<std::chrono::nanoseconds, error::GammaError>>
    ping() const;

  private:
    tessivar_core::client::HttpClient client_;
};

}  // namespace tessivar_gamma::api::health
