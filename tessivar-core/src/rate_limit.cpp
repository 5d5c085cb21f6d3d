/*
 * Throttles outgoing requests with one global token bucket, optional per-endpoint buckets matched
 * by path prefix and method, and a pause that callers set when the server asks them to back off.
 * RateLimiter is a handle around a shared Inner. acquire hands a shared_ptr to the coroutine so
 * the state outlives the handle while a request waits. A request first waits out any pause, then
 * takes a token from the global bucket, then one from each bucket of the first matching endpoint
 * row, in that order.
 */
#include "tessivar_core/rate_limit.hpp"

#include <algorithm>
#include <mutex>
#include <stdexcept>

#include "tessivar_core/process.hpp"

namespace tessivar_core::rate_limit {

struct RateLimiter::Inner {
    Inner(std::uint32_t count, std::chrono::nanoseconds window,
          std::vector<EndpointLimit> endpoints, std::shared_ptr<const Clock> clock)
        : global(count, window), endpoints(std::move(endpoints)), clock(std::move(clock)) {}

    std::optional<Instant> paused_until() const {
        std::lock_guard lock(mutex);
        return pause;
    }

    // Rows are tried in vector order and the first match wins, so a narrower prefix must come
    // before a broader one that would also match.
    const EndpointLimit* find(std::string_view path, std::optional<http::Method> method) const {
        for (const auto& row : endpoints) {
            if (row.matches(path, method)) return &row;
        }
        return nullptr;
    }

    // Static, with self taken by value, so the coroutine frame holds its own reference to Inner.
    // path is an owned string because the frame outlives the caller's argument.
    static boost::asio::awaitable<void> acquire(std::shared_ptr<Inner> self, std::string path,
                                                std::optional<http::Method> method) {
        const Clock& clock = *self->clock;
        // A 429 seen during the sleep may have moved the pause later: look again after it.
        for (;;) {
            const auto until = self->paused_until();
            // No pause, or one already past, lets the request through at once. The lock is held
            // only for the read, never across the sleep.
            if (!until || *until <= clock.now()) break;
            co_await clock.sleep_until(*until);
        }
        co_await self->global.limiter().acquire(clock);
        if (const EndpointLimit* row = self->find(path, method)) {
            for (const auto& bucket : row->buckets) co_await bucket->limiter().acquire(clock);
        }
    }

    Bucket global;
    const std::vector<EndpointLimit> endpoints;
    const std::shared_ptr<const Clock> clock;
    // Of this process: a child never waits on a parent thread's hold, and keeps the
    // parent's pause.
    mutable process::Mutex mutex;
    // Empty until the first pause_until; after that it only ever moves later.
    std::optional<Instant> pause;
};

std::chrono::nanoseconds Bucket::period_for(std::uint32_t count, std::chrono::nanoseconds window) {
    // Keeps a tenth of the quota, rounded up, as margin and spaces the rest evenly over the
    // window, one token per period. Example: count 50 over 10 s gives margin 5, usable 45, 44
    // intervals, a period of about 227 ms. Counts of 0 to 3 all give one interval, so the divisor
    // is never zero.
    const std::int64_t margin = (static_cast<std::int64_t>(count) + 9) / 10;
    const std::int64_t usable = std::max<std::int64_t>(count - margin, 0);
    const std::int64_t intervals = std::max<std::int64_t>(usable, 2) - 1;
    return window / intervals;
}

Bucket::Bucket(std::uint32_t count, std::chrono::nanoseconds window)
    : limiter_(period_for(count, window), 1), window_(window), count_(count) {
    // Reached when the window is zero or negative, or is fewer nanoseconds than the number of
    // intervals, so that integer division yields zero.
    if (limiter_.period() <= std::chrono::nanoseconds::zero()) {
        throw std::invalid_argument("quota interval must be non-zero");
    }
}

std::shared_ptr<Bucket> Bucket::create(std::uint32_t count, std::chrono::nanoseconds window) {
    return std::make_shared<Bucket>(count, window);
}

bool EndpointLimit::matches(std::string_view path,
                            std::optional<http::Method> request_method) const {
    // Exact rows need the whole path to equal the prefix. Other rows need the prefix followed by
    // the end, a '/' or a '?', so /order matches /order/1 and /order?id=1 but not /orders.
    if (exact) {
        if (path != prefix) return false;
    } else {
        if (!path.starts_with(prefix)) return false;
        if (path.size() > prefix.size()) {
            const char next = path[prefix.size()];
            if (next != '/' && next != '?') return false;
        }
    }
    // A row without a method matches every request method, including a request that gives none.
    return !method || method == request_method;
}

std::shared_ptr<Bucket> per_10s(std::uint32_t count) {
    return Bucket::create(count, std::chrono::seconds(10));
}

EndpointLimit per_10s_row(std::string prefix, std::uint32_t count) {
    return EndpointLimit{std::move(prefix), false, std::nullopt, {per_10s(count)}};
}

EndpointLimit dual_limit(std::string prefix, std::optional<http::Method> method, Limit burst,
                         Limit sustained) {
    return EndpointLimit{
        std::move(prefix),
        false,
        method,
        {Bucket::create(burst.count, burst.window),
         Bucket::create(sustained.count, sustained.window)},
    };
}

RateLimiter::RateLimiter(std::uint32_t count, std::chrono::nanoseconds window,
                         std::vector<EndpointLimit> endpoints, std::shared_ptr<const Clock> clock)
    : inner_(std::make_shared<Inner>(count, window, std::move(endpoints), std::move(clock))) {}

boost::asio::awaitable<void> RateLimiter::acquire(std::string path,
                                                  std::optional<http::Method> method) const {
    return Inner::acquire(inner_, std::move(path), method);
}

void RateLimiter::pause_until(Instant until) const {
    std::lock_guard lock(inner_->mutex);
    // Keeps the later of the stored and new instants, so a pause reported late cannot shorten one
    // already in force.
    if (!inner_->pause || *inner_->pause < until) inner_->pause = until;
}

std::optional<Instant> RateLimiter::paused_until() const {
    return inner_->paused_until();
}

const EndpointLimit* RateLimiter::find(std::string_view path,
                                       std::optional<http::Method> method) const {
    return inner_->find(path, method);
}

const Clock& RateLimiter::clock() const {
    return *inner_->clock;
}

CellRateLimiter& RateLimiter::global() const {
    return inner_->global.limiter();
}

}  // namespace tessivar_core::rate_limit
