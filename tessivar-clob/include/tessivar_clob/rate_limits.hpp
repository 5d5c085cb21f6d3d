#pragma once
#include <chrono>
#include <memory>

#include "tessivar_core/clock.hpp"
#include "tessivar_core/rate_limit.hpp"

namespace tessivar_clob::client {

// Every request of a CLOB client, whatever its path: 9000 per 10 seconds.
inline constexpr tessivar_core::rate_limit::Limit kGlobalLimit{9000, std::chrono::seconds(10)};

// The CLOB's client-side limits: the global limit, then 27 rows matched by path prefix
// (and method, where a row names one), the first match deciding. GET under "/trades",
// "/orders" and "/order" and everything under "/notifications" draw on one shared
// allowance of 900 per 10 seconds.
tessivar_core::rate_limit::RateLimiter rate_limiter(
    std::shared_ptr<const tessivar_core::rate_limit::Clock> clock =
        tessivar_core::rate_limit::steady_clock());

}  // namespace tessivar_clob::client
