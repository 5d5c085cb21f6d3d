/*
 * Tests how DataApiBuilder turns its settings into the shared HTTP client: the defaults, settings
 * passed through unchanged, a failing URL for each of the three hosts, and the rate limit row each
 * request path falls under. Each test builds through the helper, which records the error text when
 * building fails.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tessivar_core/hosts.hpp"
#include "tessivar_data/client.hpp"

namespace {

using namespace std::chrono_literals;
using tessivar_data::client::DataApi;
using tessivar_data::client::DataApiBuilder;

// Adds the error text to the failure when building fails, so a broken default shows its cause.
DataApi build(DataApiBuilder builder) {
    auto api = std::move(builder).build();
    EXPECT_TRUE(api) << api.error().to_string();
    return *std::move(api);
}

TEST(DataApiBuilder, DefaultsComeFromTheBuildsHosts) {
    const DataApiBuilder builder = DataApi::builder();
    EXPECT_EQ(builder.base_url, tessivar_core::hosts::data);
    EXPECT_EQ(builder.user_pnl_url, tessivar_core::hosts::data_pnl);
    EXPECT_EQ(builder.leaderboard_url, tessivar_core::hosts::data_leaderboard);
    EXPECT_EQ(builder.timeout_ms, 30000u);
    EXPECT_EQ(builder.pool_size, 10u);
    // The builder leaves retry and the concurrency cap unset; the built client fills them in with
    // the core RetryConfig defaults and 4 permits.
    EXPECT_FALSE(builder.retry);
    EXPECT_FALSE(builder.max_concurrent);

    const DataApi api = build(DataApi::builder());
    const auto& http = api.http();
    EXPECT_EQ(http.base_url().as_str(),
              tessivar_core::url::Url::parse(tessivar_core::hosts::data).value().as_str());
    EXPECT_EQ(http.retry_config().initial_backoff_ms, 500u);
    EXPECT_EQ(http.retry_config().max_backoff_ms, 10000u);
    EXPECT_EQ(http.retry_config().max_retries, 3u);
    ASSERT_TRUE(http.concurrency());
    // The 4 comes from the builder's value_or(4) for an unset max_concurrent.
    EXPECT_EQ(http.concurrency()->available_permits(), 4u);
    EXPECT_EQ(http.http().config().timeout_ms, 30000u);
    EXPECT_EQ(http.http().config().pool_size, 10u);
    ASSERT_TRUE(http.rate_limiter());
    // A fresh limiter holds no pause.
    EXPECT_FALSE(http.rate_limiter()->paused_until());
}

TEST(DataApiBuilder, OwnSettingsReachTheSharedClient) {
    DataApiBuilder builder = DataApi::builder();
    builder.base_url = "http://127.0.0.1:9/base/";
    // A zero timeout and a zero pool size are passed on as they are, not replaced by defaults.
    builder.timeout_ms = 0;
    builder.pool_size = 0;
    builder.retry = tessivar_core::client::RetryConfig{10, 20, 1};
    builder.max_concurrent = 2;
    const DataApi api = build(std::move(builder));
    EXPECT_EQ(api.http().base_url().as_str(), "http://127.0.0.1:9/base/");
    EXPECT_EQ(api.http().http().config().timeout_ms, 0u);
    EXPECT_EQ(api.http().http().config().pool_size, 0u);
    // The third RetryConfig field is the retry count, so {10, 20, 1} allows one retry.
    EXPECT_EQ(api.http().retry_config().max_retries, 1u);
    EXPECT_EQ(api.http().concurrency()->available_permits(), 2u);
}

// Every one of the three hosts must parse; a failure builds nothing.
TEST(DataApiBuilder, AnUnusableUrlFailsWithTheCoreText) {
    for (int which = 0; which < 3; ++which) {
        SCOPED_TRACE(which);
        DataApiBuilder builder = DataApi::builder();
        (which == 0   ? builder.base_url
         : which == 1 ? builder.user_pnl_url
                      : builder.leaderboard_url) = "plain words";
        // Whichever URL fails, the core URL error text comes through DataApiError unchanged.
        auto api = std::move(builder).build();
        ASSERT_FALSE(api);
        EXPECT_EQ(api.error().to_string(), "URL error: relative URL without a base");
    }
}

// Which row of the table holds each path the system sends: the first whose prefix the
// path equals or continues with "/" or "?". Paths under no row count against the
// global limit alone.
TEST(DataApiRateLimits, FirstMatchingPrefixHoldsEachPath) {
    const DataApi api = build(DataApi::builder());
    const auto& limiter = *api.http().rate_limiter();
    // The global limit of 1000 per 10 s is paced with a burst of 1, and its period is longer than
    // 10 ms.
    EXPECT_EQ(limiter.global().period(), 11'123'470ns);
    EXPECT_EQ(limiter.global().burst(), 1u);

    struct Row {
        const char* path;
        const char* prefix;  // nullptr: only the global limit
        std::uint32_t count;
        std::chrono::nanoseconds period;
    };
    // /positionsX falls under no row because the character after the prefix is neither / nor ?.
    // //x and /?x=1 fall under /, but /activity and the other single-level paths do not, since /
    // covers only itself and its continuations. /v2/positions/closed lands on /v2/positions
    // because the combos row before it does not match.
    const Row rows[] = {
        {"/closed-positions", "/closed-positions", 150, 74'626'865ns},
        {"/positions", "/positions", 150, 74'626'865ns},
        {"/trades", "/trades", 200, 55'865'921ns},
        {"/trades?user=x", "/trades", 200, 55'865'921ns},
        {"/user-pnl", "/user-pnl", 200, 55'865'921ns},
        {"/v2/positions/combos", "/v2/positions/combos", 400, 27'855'153ns},
        {"/v2/positions", "/v2/positions", 200, 55'865'921ns},
        {"/v2/positions/closed", "/v2/positions", 200, 55'865'921ns},
        {"/v2/trades", "/v2/trades", 200, 55'865'921ns},
        {"/v2/activity", "/v2/activity", 400, 27'855'153ns},
        {"/v2/activity/combos", "/v2/activity", 400, 27'855'153ns},
        {"/v2/user-pnl", "/v2/user-pnl", 400, 27'855'153ns},
        {"/v2/holders", "/v2/holders", 400, 27'855'153ns},
        {"/", "/", 100, 112'359'550ns},
        {"//x", "/", 100, 112'359'550ns},
        {"/?x=1", "/", 100, 112'359'550ns},
        {"/positionsX", nullptr, 0, {}},
        {"/oi", nullptr, 0, {}},
        {"/value", nullptr, 0, {}},
        {"/activity", nullptr, 0, {}},
        {"/traded", nullptr, 0, {}},
        {"/holders", nullptr, 0, {}},
        {"/live-volume", nullptr, 0, {}},
        {"/v1/leaderboard", nullptr, 0, {}},
        {"/v1/builders/leaderboard", nullptr, 0, {}},
        {"/v1/builders/volume", nullptr, 0, {}},
        {"/v2/status", nullptr, 0, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        // No method is given, so only the path decides the row.
        const auto* entry = limiter.find(row.path, std::nullopt);
        if (!row.prefix) {
            EXPECT_EQ(entry, nullptr);
            continue;
        }
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->prefix, row.prefix);
        // Rows match by prefix rather than by exact path, and none names a method.
        EXPECT_FALSE(entry->exact);
        EXPECT_FALSE(entry->method);
        // No row names a method, so one asked for with a method matches the same row.
        EXPECT_EQ(limiter.find(row.path, tessivar_core::http::Method::Post), entry);
        ASSERT_EQ(entry->buckets.size(), 1u);
        // Each row paces its own count over a 10 s window with a burst of 1.
        EXPECT_EQ(entry->buckets[0]->count(), row.count);
        EXPECT_EQ(entry->buckets[0]->window(), 10s);
        EXPECT_EQ(entry->buckets[0]->limiter().period(), row.period);
        EXPECT_EQ(entry->buckets[0]->limiter().burst(), 1u);
    }
}

}  // namespace
