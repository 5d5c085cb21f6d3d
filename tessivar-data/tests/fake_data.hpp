#pragma once
// The shared recording server as the Data API tests use it, with a client of it.
#include <chrono>
#include <cstddef>
#include <optional>

#include "tessivar_core/client.hpp"
#include "tessivar_core/rate_limit.hpp"
#include "tessivar_testing/recording_server.hpp"

namespace test_support {

class FakeData : public test::RecordingServer {
  public:
    // A client of this server with quick retries and a limiter that never waits.
    tessivar_core::client::HttpClient client(std::optional<std::size_t> max_concurrent = {}) const {
        tessivar_core::client::HttpClientBuilder builder;
        builder.base_url = url();
        builder.max_concurrent = max_concurrent;
        builder.retry_config = {5, 20, 3};
        builder.rate_limiter =
            tessivar_core::rate_limit::RateLimiter(100000, std::chrono::seconds(10), {});
        return *std::move(builder).build();
    }
};

}  // namespace test_support
