/*
 * Limits a rate by a theoretical arrival time: tat_ is the instant by which all admitted cost
 * would be used up at one period per unit, and a request is admitted only while that instant stays
 * within tolerance_ (period times burst) of now. try_acquire advances tat_ in a compare-and-swap
 * loop, so concurrent callers need no lock, and acquire sleeps on the given clock until the
 * instant try_acquire reports before trying again.
 */
#include "tessivar_core/cell_rate.hpp"

#include <algorithm>
#include <limits>

namespace tessivar_core::rate_limit {

CellRateLimiter::CellRateLimiter(std::chrono::nanoseconds period, std::uint32_t burst)
    : period_(period.count()),
      // Far beyond any real limit; saturating keeps the arithmetic below overflow-free.
      tolerance_(static_cast<std::int64_t>(
          std::min<__int128>(static_cast<__int128>(period.count()) * burst,
                             std::numeric_limits<std::int64_t>::max() / 4))),
      burst_(burst),
      tat_(std::numeric_limits<std::int64_t>::min()) {}

std::optional<Instant> CellRateLimiter::try_acquire(Instant now, std::uint32_t cost) {
    const std::int64_t t = now.time_since_epoch().count();
    const std::int64_t increment = static_cast<std::int64_t>(
        std::min<__int128>(static_cast<__int128>(period_) * cost, tolerance_ + period_));
    std::int64_t current = tat_.load(std::memory_order_relaxed);
    for (;;) {
        const std::int64_t next = std::max(current, t) + increment;
        if (next - t > tolerance_) {
            return Instant(std::chrono::nanoseconds(next - tolerance_));
        }
        if (tat_.compare_exchange_weak(current, next, std::memory_order_acq_rel,
                                       std::memory_order_relaxed)) {
            return std::nullopt;
        }
    }
}

boost::asio::awaitable<void> CellRateLimiter::acquire(const Clock& clock, std::uint32_t cost) {
    for (;;) {
        const auto earliest = try_acquire(clock.now(), cost);
        if (!earliest) co_return;
        co_await clock.sleep_until(*earliest);
    }
}

}  // namespace tessivar_core::rate_limit
