#pragma once
#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "tessivar_core/cell_rate.hpp"
#include "tessivar_core/clock.hpp"
#include "tessivar_core/http/method.hpp"

namespace tessivar_core::rate_limit {

// A published limit: `count` requests per `window`.
struct Limit {
    std::uint32_t count;
    std::chrono::nanoseconds window;
};

// One published limit turned into a limiter. A tenth of the count (rounded up) is
// kept back as a margin, and the rest are spaced evenly over the window with a burst
// of one: period = window / (max(count − ceil(count / 10), 2) − 1).
class Bucket {
  public:
    // Throws std::invalid_argument ("quota interval must be non-zero") for a window
    // too short to give a period of at least one nanosecond.
    static std::shared_ptr<Bucket> create(std::uint32_t count, std::chrono::nanoseconds window);

    // The spacing that `create` gives a limit of `count` per `window`.
    static std::chrono::nanoseconds period_for(std::uint32_t count,
                                               std::chrono::nanoseconds window);

    CellRateLimiter& limiter() { return limiter_; }
    std::uint32_t count() const { return count_; }
    std::chrono::nanoseconds window() const { return window_; }

    Bucket(std::uint32_t count, std::chrono::nanoseconds window);

  private:
    CellRateLimiter limiter_;
    std::chrono::nanoseconds window_;
    std::uint32_t count_;
};

// One row of a client's table: requests whose path falls under `prefix` (and whose
// method is `method`, when one is given) wait on each of `buckets`, in order.
struct EndpointLimit {
    std::string prefix;
    // True: the path must equal `prefix`. False: it may go on after the prefix, but
    // only with "/" or "?", so "/markets" covers "/markets/12" and not "/marketsX".
    bool exact = false;
    std::optional<http::Method> method;
    std::vector<std::shared_ptr<Bucket>> buckets;

    // A row with a method never matches a request that gives none.
    bool matches(std::string_view path, std::optional<http::Method> request_method) const;
};

// `count` requests per 10 s, the window of most published limits.
std::shared_ptr<Bucket> per_10s(std::uint32_t count);

// A row of any method for the paths under `prefix`, limited to `count` per 10 s.
EndpointLimit per_10s_row(std::string prefix, std::uint32_t count);

// A row limited twice at once: a short burst window and a long sustained one.
EndpointLimit dual_limit(std::string prefix, std::optional<http::Method> method, Limit burst,
                         Limit sustained);

// The client-side limits of one API client, shared by every clone of its HttpClient:
// the pause after a 429, one global limit, and the first matching row of the table.
class RateLimiter {
  public:
    RateLimiter(std::uint32_t count, std::chrono::nanoseconds window,
                std::vector<EndpointLimit> endpoints,
                std::shared_ptr<const Clock> clock = steady_clock());

    // Completes when a request to `path` may go out: after any pause, one cell of the
    // global limit, then one cell of each bucket of the first matching row. Never fails.
    boost::asio::awaitable<void> acquire(std::string path,
                                         std::optional<http::Method> method) const;

    // Holds every request back until `until`; a pause that already ends later stays.
    void pause_until(Instant until) const;
    std::optional<Instant> paused_until() const;

    // The first row that matches, or none.
    const EndpointLimit* find(std::string_view path, std::optional<http::Method> method) const;

    const Clock& clock() const;
    CellRateLimiter& global() const;

  private:
    struct Inner;
    std::shared_ptr<Inner> inner_;
};

}  // namespace tessivar_core::rate_limit
