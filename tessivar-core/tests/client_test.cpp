#include <gtest/gtest.h>

#include "tessivar_core/client.hpp"
#include "tessivar_testing/manual_clock.hpp"
#include "tessivar_testing/run.hpp"
#include "tessivar_testing/threads.hpp"

namespace {

using namespace std::chrono_literals;
using tessivar_core::client::HttpClient;
using tessivar_core::client::HttpClientBuilder;
using tessivar_core::client::RetryConfig;
using tessivar_core::rate_limit::RateLimiter;

HttpClient build(HttpClientBuilder builder) {
    auto client = std::move(builder).build();
    EXPECT_TRUE(client) << client.error().to_string();
    return std::move(*client);
}

HttpClient with_limiter(std::shared_ptr<test::ManualClock> clock) {
    HttpClientBuilder builder;
    builder.base_url = "https://h.invalid";
    builder.rate_limiter = RateLimiter(4000, 10s, {}, std::move(clock));
    return build(std::move(builder));
}

TEST(HttpClientBuild, RefusesABaseUrlWithoutScheme) {
    HttpClientBuilder builder;
    builder.base_url = "plain words";
    const auto client = std::move(builder).build();
    ASSERT_FALSE(client);
    EXPECT_EQ(client.error().to_string(), "URL error: relative URL without a base");
}

TEST(HttpClientBuild, ClonesAndOtherHostsShareEverythingButTheUrl) {
    HttpClientBuilder builder;
    builder.base_url = "https://h.invalid/api/";
    builder.max_concurrent = 4;
    builder.rate_limiter = RateLimiter(100, 10s, {});
    const HttpClient client = build(std::move(builder));
    EXPECT_EQ(client.base_url().as_str(), "https://h.invalid/api/");
    EXPECT_EQ(client.concurrency()->available_permits(), 4u);

    const HttpClient clone = client.clone();
    const auto other = client.with_base_url("https://other.invalid");
    ASSERT_TRUE(other);
    for (const HttpClient* c : {&clone, &*other}) {
        EXPECT_EQ(&c->http(), &client.http());
        EXPECT_EQ(c->concurrency(), client.concurrency());
        EXPECT_EQ(&c->rate_limiter()->global(), &client.rate_limiter()->global());
    }
    EXPECT_EQ(other->base_url().as_str(), "https://other.invalid/");
    EXPECT_EQ(client.with_base_url("nope").error().to_string(),
              "URL error: relative URL without a base");
}

TEST(HttpClientBuild, NoBoundGivesEmptyPermitsAtOnce) {
    HttpClientBuilder builder;
    builder.base_url = "https://h.invalid";
    const HttpClient client = build(std::move(builder));
    EXPECT_EQ(client.concurrency(), nullptr);
    const auto permit = test::run(client.acquire_concurrency());
    EXPECT_FALSE(permit);
    EXPECT_EQ(test::driver_threads(), 0u);  // nothing sent, no thread
}

// Checks every draw of `delay` against [lo, hi) over many tries.
template <class F>
void expect_range(F delay, std::int64_t lo, std::int64_t hi) {
    std::int64_t seen_lo = hi, seen_hi = lo;
    for (int i = 0; i < 500; ++i) {
        const auto d = delay();
        ASSERT_TRUE(d);
        seen_lo = std::min<std::int64_t>(seen_lo, d->count());
        seen_hi = std::max<std::int64_t>(seen_hi, d->count());
    }
    EXPECT_GE(seen_lo, lo);
    EXPECT_LT(seen_hi, hi);
    // The draws spread over the range rather than sticking to one value.
    EXPECT_GT(seen_hi - seen_lo, (hi - lo) / 2);
}

TEST(ShouldRetry, BacksOffExponentiallyWithJitter) {
    const HttpClient client = with_limiter(std::make_shared<test::ManualClock>());
    for (std::uint16_t status : {429, 425}) {
        expect_range([&] { return client.should_retry(status, 0, std::nullopt); }, 375, 625);
        expect_range([&] { return client.should_retry(status, 1, std::nullopt); }, 750, 1250);
        expect_range([&] { return client.should_retry(status, 2, std::nullopt); }, 1500, 2500);
        EXPECT_EQ(client.should_retry(status, 3, std::nullopt), std::nullopt);
    }
    for (std::uint16_t status : {200, 400, 408, 500, 503}) {
        EXPECT_EQ(client.should_retry(status, 0, std::nullopt), std::nullopt) << status;
    }
}

TEST(ShouldRetry, HonoursANumericRetryAfter) {
    const HttpClient client = with_limiter(std::make_shared<test::ManualClock>());
    struct Row {
        std::string retry_after;
        std::int64_t lo, hi;  // the delay's range for the first retry
    };
    const Row rows[] = {
        {"2", 2000, 2001},    {"0.5", 500, 625}, {"+1.25e0", 1250, 1251},
        {"60", 10000, 10001},  // capped at max_backoff_ms
        {"1e400", 375, 625},   // not finite
        {"0", 375, 625},      {"-3", 375, 625},  {"Wed, 21 Oct 2015 07:28:00 GMT", 375, 625},
        {" 2", 375, 625},     {"inf", 375, 625}, {"NaN", 375, 625},
        {"", 375, 625},
    };
    for (const auto& row : rows) {
        for (int i = 0; i < 50; ++i) {
            const auto delay = client.should_retry(429, 0, row.retry_after);
            ASSERT_TRUE(delay);
            EXPECT_GE(delay->count(), row.lo) << row.retry_after;
            EXPECT_LT(delay->count(), row.hi) << row.retry_after;
        }
    }
}

TEST(ShouldRetry, StopsGrowingAndNeverOverflows) {
    HttpClientBuilder builder;
    builder.base_url = "https://h.invalid";
    builder.retry_config = RetryConfig{1, std::numeric_limits<std::uint64_t>::max(), 100};
    const HttpClient client = build(std::move(builder));
    expect_range([&] { return client.should_retry(429, 40, std::nullopt); }, 768, 1280);

    HttpClientBuilder huge;
    huge.base_url = "https://h.invalid";
    huge.retry_config = RetryConfig{std::numeric_limits<std::uint64_t>::max() / 2,
                                    std::numeric_limits<std::uint64_t>::max(), 100};
    const auto delay = build(std::move(huge)).should_retry(429, 5, std::nullopt);
    ASSERT_TRUE(delay);
    EXPECT_EQ(*delay, std::chrono::milliseconds::max());
}

TEST(NoteRateLimited, PausesTheWholeClientAfterA429) {
    auto clock = std::make_shared<test::ManualClock>();
    const HttpClient client = with_limiter(clock);
    const auto& limiter = *client.rate_limiter();
    const auto now = clock->now();

    client.note_rate_limited(425, "5");
    client.note_rate_limited(503, std::nullopt);
    EXPECT_EQ(limiter.paused_until(), std::nullopt);

    client.note_rate_limited(429, std::nullopt);
    ASSERT_TRUE(limiter.paused_until());
    EXPECT_GE(*limiter.paused_until() - now, 375ms);
    EXPECT_LT(*limiter.paused_until() - now, 625ms);

    client.note_rate_limited(429, "5");
    EXPECT_EQ(*limiter.paused_until() - now, 5s);
    client.note_rate_limited(429, "1");  // shorter: the longer pause stays
    EXPECT_EQ(*limiter.paused_until() - now, 5s);
    client.clone().note_rate_limited(429, "60");  // a clone pauses the same limiter, capped
    EXPECT_EQ(*limiter.paused_until() - now, 10s);
}

TEST(RetryAfterHeader, TakesTheFirstVisibleValueUnchanged) {
    using tessivar_core::client::retry_after_header;
    using tessivar_core::http::Headers;
    EXPECT_EQ(retry_after_header(Headers{{"Retry-After", "2"}, {"retry-after", "3"}}), "2");
    EXPECT_EQ(retry_after_header(Headers{{"retry-after", " 1.5\t"}}), " 1.5\t");
    EXPECT_EQ(retry_after_header(Headers{{"retry-after", "2\xC3\xA9"}}), std::nullopt);
    EXPECT_EQ(retry_after_header(Headers{{"retry-after", "2\x01"}}), std::nullopt);
    EXPECT_EQ(retry_after_header(Headers{{"date", "x"}}), std::nullopt);
}

}  // namespace
