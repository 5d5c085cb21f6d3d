#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "tessivar_core/clock.hpp"

namespace test {

namespace asio = boost::asio;

// A clock that only moves when told to, or when someone sleeps on it: a sleep jumps
// straight to its deadline, so spacing comes out exact and nothing waits for real.
class ManualClock final : public tessivar_core::rate_limit::Clock {
  public:
    using Instant = tessivar_core::rate_limit::Instant;

    Instant now() const override { return Instant(std::chrono::nanoseconds(now_.load())); }

    asio::awaitable<void> sleep_until(Instant deadline) const override {
        const auto target = deadline.time_since_epoch().count();
        auto current = now_.load();
        while (current < target && !now_.compare_exchange_weak(current, target)) {
        }
        {
            std::lock_guard lock(mutex_);
            sleeps_.push_back(deadline);
        }
        co_return;
    }

    void advance(std::chrono::nanoseconds by) { now_ += by.count(); }
    std::chrono::nanoseconds elapsed() const { return std::chrono::nanoseconds(now_.load()); }
    std::vector<Instant> sleeps() const {
        std::lock_guard lock(mutex_);
        return sleeps_;
    }

  private:
    mutable std::atomic<std::int64_t> now_{1'000'000'000};
    mutable std::mutex mutex_;
    mutable std::vector<Instant> sleeps_;
};

}  // namespace test
