#pragma once
#include <chrono>
#include <memory>

#include <boost/asio/awaitable.hpp>

namespace tessivar_core::rate_limit {

using Instant = std::chrono::steady_clock::time_point;

// The monotonic clock that rate limits and pauses are measured on. Tests put in a
// clock of their own, so that spacing can be checked exactly and without waiting.
class Clock {
  public:
    virtual ~Clock() = default;
    virtual Instant now() const = 0;
    // Completes once `deadline` has come; at once when it already has.
    virtual boost::asio::awaitable<void> sleep_until(Instant deadline) const = 0;
};

// std::chrono::steady_clock, sleeping on a timer of the caller's executor.
std::shared_ptr<const Clock> steady_clock();

}  // namespace tessivar_core::rate_limit
