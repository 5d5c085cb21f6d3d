/*
 * Builds HttpClient from its builder and supplies the helpers for a request: a concurrency permit,
 * a rate-limit wait, a pause after a 429, a retry delay and a timer sleep. build creates the
 * transport before it parses the base URL, and either failure becomes an ApiError. Retry and pause
 * delays start from the configured backoff times jitter::factor(), never less than 1 ms, and are
 * raised to a usable Retry-After in seconds, which is itself capped at max_backoff_ms.
 */
#include "tessivar_core/client.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "tessivar_core/jitter.hpp"

namespace tessivar_core::client {
namespace {

constexpr std::uint64_t kMaxU64 = std::numeric_limits<std::uint64_t>::max();

// Truncates toward zero, saturating at the ends of the unsigned range.
std::uint64_t saturating_u64(double value) {
    // The negated test also sends NaN to zero.
    if (!(value > 0)) return 0;
    // That literal is 2^64, the first double past the range, so the cast below cannot overflow.
    if (value >= 18446744073709551616.0) return kMaxU64;
    return static_cast<std::uint64_t>(value);
}

std::chrono::milliseconds to_duration(std::uint64_t ms) {
    constexpr auto max = static_cast<std::uint64_t>(std::chrono::milliseconds::max().count());
    return std::chrono::milliseconds(static_cast<std::int64_t>(std::min(ms, max)));
}

// A Retry-After that counts: a decimal number of seconds, finite and above zero.
// Dates and everything else are ignored.
std::optional<double> retry_after_seconds(std::optional<std::string_view> text) {
    if (!text) return std::nullopt;
    std::string_view s = *text;
    // from_chars takes a leading minus but no plus, so one plus is stripped here; a second sign
    // after it, as in "+-5" or "++5", is refused.
    if (s.starts_with('+')) {
        s.remove_prefix(1);
        if (s.starts_with('-') || s.starts_with('+')) return std::nullopt;
    }
    double seconds = 0;
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), seconds);
    // The whole text must be the number, so "5s" is ignored; exponents pass, so "1e1" gives 10
    // seconds.
    if (ec != std::errc() || end != s.data() + s.size() || s.empty()) return std::nullopt;
    if (!std::isfinite(seconds) || !(seconds > 0)) return std::nullopt;
    return seconds;
}

std::uint64_t retry_after_ms(double seconds, std::uint64_t cap) {
    // Example: 1.2345 seconds gives 1234 ms; anything at or past cap gives cap.
    const double ms = std::trunc(seconds * 1000.0);
    if (ms >= static_cast<double>(cap)) return cap;
    return static_cast<std::uint64_t>(ms);
}

boost::asio::awaitable<Permit> no_permit() {
    co_return Permit();
}
boost::asio::awaitable<void> no_wait() {
    co_return;
}

}  // namespace

Result<HttpClient, error::ApiError> HttpClientBuilder::build() && {
    auto transport = http::Transport::create({timeout_ms, pool_size});
    if (!transport) return Unexpected(error::ApiError(transport.error()));
    auto url = url::Url::parse(base_url);
    if (!url) return Unexpected(error::ApiError(url.error()));
    std::shared_ptr<Semaphore> semaphore;
    if (max_concurrent) semaphore = Semaphore::create(*max_concurrent);
    return HttpClient(std::move(*url), std::move(*transport), std::move(rate_limiter), retry_config,
                      std::move(semaphore));
}

HttpClient::HttpClient(url::Url base_url, std::shared_ptr<http::Transport> transport,
                       std::optional<rate_limit::RateLimiter> rate_limiter,
                       RetryConfig retry_config, std::shared_ptr<Semaphore> concurrency)
    : base_url_(std::move(base_url)),
      transport_(std::move(transport)),
      rate_limiter_(std::move(rate_limiter)),
      retry_config_(retry_config),
      concurrency_(std::move(concurrency)) {}

Result<HttpClient, error::ApiError> HttpClient::with_base_url(std::string_view url) const {
    auto parsed = url::Url::parse(url);
    if (!parsed) return Unexpected(error::ApiError(parsed.error()));
    // The copy shares this client's transport and semaphore through their shared pointers; only
    // the base URL differs.
    HttpClient copy = *this;
    copy.base_url_ = std::move(*parsed);
    return copy;
}

boost::asio::awaitable<Permit> HttpClient::acquire_concurrency() const {
    // Without a semaphore the caller gets an empty Permit at once.
    if (!concurrency_) return no_permit();
    return concurrency_->acquire();
}

boost::asio::awaitable<void> HttpClient::acquire_rate_limit(
    std::string path, std::optional<http::Method> method) const {
    if (!rate_limiter_) return no_wait();
    return rate_limiter_->acquire(std::move(path), method);
}

void HttpClient::note_rate_limited(std::uint16_t status,
                                   std::optional<std::string_view> retry_after) const {
    // Only a 429 on a client with a rate limiter pauses anything.
    if (status != 429 || !rate_limiter_) return;
    const auto& config = retry_config_;
    const auto base = std::min(config.initial_backoff_ms, config.max_backoff_ms);
    // The pause uses only the first backoff step, capped at max_backoff_ms before jitter is
    // applied.
    std::uint64_t pause = saturating_u64(static_cast<double>(base) * jitter::factor());
    if (pause == 0) pause = 1;
    if (const auto seconds = retry_after_seconds(retry_after)) {
        pause = std::max(pause, retry_after_ms(*seconds, config.max_backoff_ms));
    }
    const auto now = rate_limiter_->clock().now();
    // room is the time left before Instant::max, so adding the pause to now cannot overflow.
    const auto room =
        std::chrono::duration_cast<std::chrono::milliseconds>(rate_limit::Instant::max() - now);
    rate_limiter_->pause_until(now + std::min(to_duration(pause), room));
}

std::optional<std::chrono::milliseconds> HttpClient::should_retry(
    std::uint16_t status, std::uint32_t attempt,
    std::optional<std::string_view> retry_after) const {
    const auto& config = retry_config_;
    // Only 429 and 425 are retried, and none once attempt reaches max_retries.
    if ((status != 429 && status != 425) || attempt >= config.max_retries) return std::nullopt;
    std::uint64_t base;
    // The backoff doubles per attempt with the shift held at 10 (1024 times); example: 100 ms
    // initial and attempt 3 give 800 ms before the max_backoff_ms cap. A product past 64 bits
    // saturates.
    if (__builtin_mul_overflow(config.initial_backoff_ms,
                               std::uint64_t{1} << std::min<std::uint32_t>(attempt, 10), &base)) {
        base = kMaxU64;
    }
    const auto capped = std::min(base, config.max_backoff_ms);
    std::uint64_t delay = saturating_u64(static_cast<double>(capped) * jitter::factor());
    // A zero delay becomes 1 ms, so a retry never fires without waiting.
    if (delay == 0) delay = 1;
    if (const auto seconds = retry_after_seconds(retry_after)) {
        delay = std::max(delay, retry_after_ms(*seconds, config.max_backoff_ms));
    }
    return to_duration(delay);
}

std::optional<std::string> retry_after_header(const http::Headers& headers) {
    const auto value = headers.get("retry-after");
    if (!value) return std::nullopt;
    for (unsigned char c : *value) {
        // Only tab, space and visible ASCII are allowed; any other byte makes the header count as
        // absent.
        if (c != '\t' && (c < 0x20 || c > 0x7E)) return std::nullopt;
    }
    return std::string(*value);
}

std::optional<std::string> retry_after_header(const http::Response& response) {
    return retry_after_header(response.headers());
}

boost::asio::awaitable<void> sleep_for(std::chrono::milliseconds delay) {
    boost::asio::steady_timer timer(co_await boost::asio::this_coro::executor);
    const auto now = std::chrono::steady_clock::now();
    // The delay is clamped to the time left before the steady clock's maximum, so the deadline
    // cannot overflow.
    const auto room = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::time_point::max() - now);
    timer.expires_at(now + std::min(delay, room));
    co_await timer.async_wait(boost::asio::use_awaitable);
}

}  // namespace tessivar_core::client
