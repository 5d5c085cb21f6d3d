#pragma once
#include <chrono>

#include <boost/asio/awaitable.hpp>

#include "tessivar_core/client.hpp"
#include "tessivar_core/result.hpp"
#include "tessivar_data/error.hpp"

namespace tessivar_data::api::health {

// The health probe of the data host.
class Health {
  public:
    explicit Health(tessivar_core::client::HttpClient client) : client_(std::move(client)) {}

    // One GET of the base URL itself, limited as the path "/" and never retried: the
    // time from sending until the answer's status and headers arrive, excluding the
    // waits for a permit and the rate limiter. A 2xx answer's body is not read; any
    // other status, 429 included, is the error read from the answer, and starts no pause.
    boost::asio::awaitable<tessivar_core::Result<std::chrono::nanoseconds, error::DataApiError>>
    ping() const;

  private:
    tessivar_core::client::HttpClient client_;
};

}  // namespace tessivar_data::api::health
