#include "tessivar_gamma/client.hpp"

#include <chrono>
#include <utility>
#include <vector>

#include "tessivar_core/rate_limit.hpp"

namespace tessivar_gamma::client {
namespace {

using namespace std::chrono_literals;
using tessivar_core::rate_limit::EndpointLimit;
using tessivar_core::rate_limit::per_10s_row;
using tessivar_core::rate_limit::RateLimiter;

// The exchange's published Gamma limits. Only the first matching row applies, and each
// prefix also covers the paths below it; paths under no row count against the global
// limit alone.
RateLimiter gamma_rate_limiter() {
    std::vector<EndpointLimit> rows;
    rows.push_back(per_10s_row("/comments", 200));
    rows.push_back(per_10s_row("/tags", 200));
    rows.push_back(per_10s_row("/markets", 300));
    rows.push_back(per_10s_row("/public-search", 350));
    rows.push_back(per_10s_row("/events", 500));
    rows.push_back(per_10s_row("/status", 100));
    return RateLimiter(4000, 10s, std::move(rows));
}

}  // namespace

tessivar_core::Result<Gamma, error::GammaError> GammaBuilder::build() && {
    tessivar_core::client::HttpClientBuilder http;
    http.base_url = std::move(base_url);
    http.timeout_ms = timeout_ms;
    http.pool_size = pool_size;
    http.retry_config = retry_config.value_or(tessivar_core::client::RetryConfig{});
    http.max_concurrent = max_concurrent.value_or(4);
    http.rate_limiter = gamma_rate_limiter();
    auto built = std::move(http).build();
    if (!built) return tessivar_core::Unexpected(error::GammaError(std::move(built.error())));
    return Gamma(std::move(*built));
}

}  // namespace tessivar_gamma::client
