#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <optional>

#include <boost/asio/awaitable.hpp>

#include "tessivar_core/clock.hpp"

namespace tessivar_core::rate_limit {

// A generic cell-rate limiter (GCRA): one cell per `period`, at most `burst` cells at
// once. Its whole state is the theoretical arrival time of the next cell, updated
// with compare-and-swap, so admitting a request never takes a lock. It starts full.
class CellRateLimiter {
  public:
    CellRateLimiter(std::chrono::nanoseconds period, std::uint32_t burst);

    CellRateLimiter(const CellRateLimiter&) = delete;
    CellRateLimiter& operator=(const CellRateLimiter&) = delete;

    std::chrono::nanoseconds period() const { return std::chrono::nanoseconds(period_); }
    std::uint32_t burst() const { return burst_; }

    // Takes `cost` cells at `now` and gives nothing, or takes none and gives the
    // earliest instant at which they could all pass. `cost` must not exceed `burst`.
    std::optional<Instant> try_acquire(Instant now, std::uint32_t cost = 1);

    // Waits on `clock` until `cost` cells pass at once, and takes them.
    boost::asio::awaitable<void> acquire(const Clock& clock, std::uint32_t cost = 1);

  private:
    std::int64_t period_;
    std::int64_t tolerance_;
    std::uint32_t burst_;
    std::atomic<std::int64_t> tat_;
};

}  // namespace tessivar_core::rate_limit
