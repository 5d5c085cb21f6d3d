/*
 * Tests the Gamma client builder and its error type: the default settings, own settings that
 * replace them, a base URL the core rejects, and which rate-limit row holds each Gamma path. Each
 * client comes from build(), so the checks read back what reached the core HTTP client.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "tessivar_core/hosts.hpp"
#include "tessivar_gamma/client.hpp"

namespace {

using namespace std::chrono_literals;
using tessivar_gamma::client::Gamma;
using tessivar_gamma::client::GammaBuilder;

Gamma build(GammaBuilder builder = {}) {
    // Only a builder still on the default host is moved to the local address; a base URL a test
    // sets itself is kept as given.
    if (builder.base_url == tessivar_core::hosts::gamma) builder.base_url = "http://127.0.0.1:9";
    auto gamma = std::move(builder).build();
    EXPECT_TRUE(gamma) << gamma.error().to_string();
    return *std::move(gamma);
}

TEST(GammaBuilder, Defaults) {
    const GammaBuilder builder;
    EXPECT_EQ(builder.base_url, tessivar_core::hosts::gamma);
    EXPECT_EQ(builder.timeout_ms, 30000u);
    EXPECT_EQ(builder.pool_size, 10u);

    const Gamma gamma = build();
    const auto& retry = gamma.http().retry_config();
    EXPECT_EQ(retry.initial_backoff_ms, 500u);
    EXPECT_EQ(retry.max_backoff_ms, 10000u);
    EXPECT_EQ(retry.max_retries, 3u);
    ASSERT_TRUE(gamma.http().concurrency());
    // With no max_concurrent set, build() falls back to 4 permits, all free on a new client.
    EXPECT_EQ(gamma.http().concurrency()->available_permits(), 4u);
    EXPECT_EQ(gamma.http().http().config().timeout_ms, 30000u);
    EXPECT_EQ(gamma.http().http().config().pool_size, 10u);
}

TEST(GammaBuilder, OwnSettingsReplaceTheDefaults) {
    GammaBuilder builder;
    builder.retry_config = tessivar_core::client::RetryConfig{10, 20, 1};
    builder.max_concurrent = 2;
    const Gamma gamma = build(std::move(builder));
    // Both optional settings win over the value_or fallbacks of RetryConfig{} and 4.
    EXPECT_EQ(gamma.http().retry_config().max_retries, 1u);
    EXPECT_EQ(gamma.http().concurrency()->available_permits(), 2u);
}

TEST(GammaBuilder, AnUnusableBaseUrlFailsWithTheCoreText) {
    GammaBuilder builder;
    builder.base_url = "plain words";
    auto gamma = std::move(builder).build();
    ASSERT_FALSE(gamma);
    // A URL the core cannot parse fails build(), and GammaError keeps the core's text unchanged.
    EXPECT_EQ(gamma.error().to_string(), "URL error: relative URL without a base");
}

TEST(GammaRateLimits, FirstMatchingPrefixHoldsEachPath) {
    const Gamma gamma = build();
    const auto& limiter = *gamma.http().rate_limiter();
    // The global row allows 4000 requests per 10s. Each expected period is 10s divided by a whole
    // count below the row's limit, rounded down: 2,778,549ns ≈ 10s/3599 here, 55,865,921ns ≈
    // 10s/179 for the 200 rows. Burst is 1 throughout.
    EXPECT_EQ(limiter.global().period(), 2'778'549ns);
    EXPECT_EQ(limiter.global().burst(), 1u);

    struct Row {
        const char* path;
        const char* prefix;  // nullptr: only the global limit
        std::chrono::nanoseconds period;
    };
    // Prefixes match from the start of the path and only at a segment boundary.
    // /events/1/comments/count falls under /events, not /comments. /marketsX and the paths with no
    // row are held by the global limit alone.
    const Row rows[] = {
        {"/comments", "/comments", 55'865'921ns},
        {"/comments/user_address/0x5b", "/comments", 55'865'921ns},
        {"/events/1/comments/count", "/events", 22'271'714ns},
        {"/tags/slug/fed/related-tags", "/tags", 55'865'921ns},
        {"/markets/slug/fed", "/markets", 37'174'721ns},
        {"/markets/5/tags", "/markets", 37'174'721ns},
        {"/public-search", "/public-search", 31'847'133ns},
        {"/status", "/status", 112'359'550ns},
        {"/marketsX", nullptr, {}},
        {"/public-profile", nullptr, {}},
        {"/series/1", nullptr, {}},
        {"/sports/market-types", nullptr, {}},
        {"/teams", nullptr, {}},
    };
    for (const auto& row : rows) {
        const auto* entry = limiter.find(row.path, std::nullopt);
        if (!row.prefix) {
            EXPECT_EQ(entry, nullptr) << row.path;
            continue;
        }
        ASSERT_NE(entry, nullptr) << row.path;
        EXPECT_EQ(entry->prefix, row.prefix) << row.path;
        EXPECT_FALSE(entry->exact);
        EXPECT_FALSE(entry->method);
        ASSERT_EQ(entry->buckets.size(), 1u);
        EXPECT_EQ(entry->buckets[0]->window(), 10s);
        EXPECT_EQ(entry->buckets[0]->limiter().period(), row.period) << row.path;
        EXPECT_EQ(entry->buckets[0]->limiter().burst(), 1u);
    }
}

TEST(GammaError, ShowsTheCoreErrorsText) {
    const tessivar_gamma::error::GammaError error(
        tessivar_core::error::ApiError::RateLimit{"slow down"});
    // GammaError shows its wrapped ApiError text as it is, with the rate-limit wording around the
    // message.
    EXPECT_EQ(error.to_string(), "Rate limit exceeded: slow down");
    EXPECT_EQ(error.to_string(), error.api_error().to_string());
}

}  // namespace
