/*
 * Supplies a steady Clock: now reads std::chrono::steady_clock, and sleep_until waits on an Asio
 * steady_timer bound to the calling coroutine's executor, returning at once for a deadline already
 * reached. steady_clock creates the instance through process::MadeOnce and returns a shared
 * pointer to it.
 */
#include "tessivar_core/clock.hpp"

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "tessivar_core/process.hpp"

namespace tessivar_core::rate_limit {
namespace {

class SteadyClock final : public Clock {
  public:
    Instant now() const override { return std::chrono::steady_clock::now(); }

    boost::asio::awaitable<void> sleep_until(Instant deadline) const override {
        if (deadline <= now()) co_return;
        boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor, deadline);
        co_await timer.async_wait(boost::asio::use_awaitable);
    }
};

}  // namespace

std::shared_ptr<const Clock> steady_clock() {
    static process::MadeOnce<std::shared_ptr<const Clock>> clock;
    return clock.get([] { return std::make_shared<const SteadyClock>(); });
}

}  // namespace tessivar_core::rate_limit
