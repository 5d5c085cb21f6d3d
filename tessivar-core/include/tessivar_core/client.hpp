#pragma once
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <boost/asio/awaitable.hpp>

#include "tessivar_core/error.hpp"
#include "tessivar_core/http/headers.hpp"
#include "tessivar_core/http/method.hpp"
#include "tessivar_core/http/response.hpp"
#include "tessivar_core/http/transport.hpp"
#include "tessivar_core/rate_limit.hpp"
#include "tessivar_core/result.hpp"
#include "tessivar_core/semaphore.hpp"
#include "tessivar_core/url.hpp"

namespace tessivar_core::client {

// How answers 429 and 425 are retried. Every API client uses 500 ms, 10 s and 3.
struct RetryConfig {
    std::uint64_t initial_backoff_ms = 500;
    // Caps every back-off, every Retry-After wait and the pause after a 429.
    std::uint64_t max_backoff_ms = 10000;
    std::uint32_t max_retries = 3;
};

class HttpClient;

// The settings an API client fills before building its HttpClient once.
struct HttpClientBuilder {
    // In-flight permits; none: no bound on requests in flight.
    std::optional<std::size_t> max_concurrent;
    std::string base_url;
    std::uint64_t timeout_ms = 30000;
    // Idle connections kept for reuse.
    std::size_t pool_size = 10;
    std::optional<rate_limit::RateLimiter> rate_limiter;
    RetryConfig retry_config;

    // Opens no connection. Fails with Network ("builder error") when the HTTP client
    // cannot be set up and with Url when `base_url` does not parse as an absolute URL.
    // Throws std::invalid_argument for `max_concurrent` above Semaphore::max_permits.
    Result<HttpClient, error::ApiError> build() &&;
};

// One API host: its base URL, and the HTTP client, rate limiter and in-flight permits
// it shares with every clone (a copy is a clone). Immutable once built.
class HttpClient {
  public:
    HttpClient(const HttpClient&) = default;
    HttpClient(HttpClient&&) noexcept = default;
    HttpClient& operator=(const HttpClient&) = default;
    HttpClient& operator=(HttpClient&&) noexcept = default;

    // A handle on the same pool, limiter and permits, with its own copy of the base
    // URL and retry settings.
    HttpClient clone() const { return *this; }

    // A client for another host that shares this one's pool, limiter and permits.
    Result<HttpClient, error::ApiError> with_base_url(std::string_view url) const;

    const url::Url& base_url() const { return base_url_; }
    const RetryConfig& retry_config() const { return retry_config_; }
    const std::optional<rate_limit::RateLimiter>& rate_limiter() const { return rate_limiter_; }
    // The shared HTTP client, for sending any method with a body and headers.
    http::Transport& http() const { return *transport_; }
    const std::shared_ptr<Semaphore>& concurrency() const { return concurrency_; }

    // The hooks of one attempt, in the order the send pipelines call them.

    // One in-flight permit; an empty one at once when the client has no bound.
    boost::asio::awaitable<Permit> acquire_concurrency() const;

    // The rate-limit wait for a request path (without query) and method; at once
    // when the client has no rate limiter.
    boost::asio::awaitable<void> acquire_rate_limit(std::string path,
                                                    std::optional<http::Method> method) const;

    // After a 429, holds back every request of every clone for a jittered 0.75 to
    // 1.25 × min(initial, max) back-off, or the Retry-After time when that is longer
    // (capped at max_backoff_ms). Does nothing for other statuses or without a limiter.
    void note_rate_limited(std::uint16_t status, std::optional<std::string_view> retry_after) const;

    // The delay before the next attempt, or none when the answer is final: only 429
    // and 425 are retried, at most `max_retries` times, after initial × 2^attempt
    // (capped) × a jitter in [0.75, 1.25), or the Retry-After time when longer.
    std::optional<std::chrono::milliseconds> should_retry(
        std::uint16_t status, std::uint32_t attempt,
        std::optional<std::string_view> retry_after) const;

  private:
    friend struct HttpClientBuilder;
    HttpClient(url::Url base_url, std::shared_ptr<http::Transport> transport,
               std::optional<rate_limit::RateLimiter> rate_limiter, RetryConfig retry_config,
               std::shared_ptr<Semaphore> concurrency);

    url::Url base_url_;
    std::shared_ptr<http::Transport> transport_;
    std::optional<rate_limit::RateLimiter> rate_limiter_;
    RetryConfig retry_config_;
    std::shared_ptr<Semaphore> concurrency_;
};

// The answer's first "retry-after" value, unchanged, when it is made of tabs and
// visible ASCII characters only.
std::optional<std::string> retry_after_header(const http::Response& response);
std::optional<std::string> retry_after_header(const http::Headers& headers);

// Sleeps on a timer of the caller's executor; cancellable like any Asio wait.
boost::asio::awaitable<void> sleep_for(std::chrono::milliseconds delay);

}  // namespace tessivar_core::client
