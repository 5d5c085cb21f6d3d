/*
 * Checks the rate limiter that tessivar_clob::client::rate_limiter builds: which buckets each path
 * and method gets, which buckets are one shared object, how long one cell of a bucket lasts, and
 * how waits add up in time. Lookups go through RateLimiter::find, which returns the first row
 * matching the path prefix and method, or null. The timing test drives acquire under a manual
 * clock inside test::run, so waits show up as exact nanosecond gaps rather than real sleeps.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tessivar_clob/rate_limits.hpp"
#include "tessivar_testing/manual_clock.hpp"
#include "tessivar_testing/run.hpp"

namespace {

using namespace std::chrono_literals;
using tessivar_core::http::Method;
using tessivar_core::rate_limit::Bucket;
using tessivar_core::rate_limit::RateLimiter;

// A bucket as "count/window in seconds", e.g. "1500/10".
std::vector<std::string> buckets_of(const RateLimiter& limiter, const std::string& path,
                                    std::optional<Method> method) {
    std::vector<std::string> out;
    // No matching row yields an empty list, just like a row without buckets, and the empty
    // expectations below rely on that.
    const auto* row = limiter.find(path, method);
    if (row == nullptr) return out;
    for (const auto& bucket : row->buckets) {
        // The window is cut to whole seconds, so a 600 s window prints as 600.
        out.push_back(
            std::to_string(bucket->count()) + "/" +
            std::to_string(
                std::chrono::duration_cast<std::chrono::seconds>(bucket->window()).count()));
    }
    return out;
}

TEST(ClobRateLimits, EachPathAndMethodTakesTheFirstMatchingRow) {
    const RateLimiter limiter = tessivar_clob::client::rate_limiter();
    using V = std::vector<std::string>;
    struct Row {
        std::string path;
        std::optional<Method> method;
        V buckets;
    };
    // A query string or a further "/" segment after a row's prefix still matches that row.
    // "/marketsx" shows that a plain letter after the prefix does not.
    const Row rows[] = {
        // The market-data routes of this client.
        {"/markets", Method::Get, {"1500/10"}},
        {"/markets/0xabc", Method::Get, {"1500/10"}},
        {"/markets?next_cursor=x", Method::Get, {"1500/10"}},
        {"/sampling-markets", Method::Get, {}},
        {"/simplified-markets", Method::Get, {}},
        {"/sampling-simplified-markets", Method::Get, {}},
        {"/spread", Method::Get, {}},
        {"/fee-rate", Method::Get, {}},
        {"/last-trade-price", Method::Get, {}},
        {"/time", Method::Get, {}},
        {"/calculate-price", Method::Post, {}},
        {"/book", Method::Get, {"1500/10"}},
        {"/books", Method::Get, {"500/10"}},
        {"/price", Method::Get, {"1500/10"}},
        {"/prices", Method::Get, {"500/10"}},
        // "-" after "/price" is no boundary: its own row.
        {"/prices-history", Method::Get, {"1000/10"}},
        {"/midpoint", Method::Get, {"1500/10"}},
        {"/midpoints", Method::Get, {"500/10"}},
        {"/tick-size", Method::Get, {"200/10"}},
        {"/neg-risk", Method::Get, {"1500/10"}},
        {"/ok", Method::Get, {"100/10"}},
        {"/auth/api-key", Method::Post, {"100/10"}},
        // Earlier, more specific rows win over later ones that also match.
        {"/balance-allowance/update", Method::Get, {"50/10"}},
        {"/balance-allowance/update/x", Method::Get, {"50/10"}},
        {"/balance-allowance", Method::Get, {"200/10"}},
        {"/balance-allowance?asset_type=COLLATERAL", Method::Get, {"200/10"}},
        {"/data/orders", Method::Get, {"500/10"}},
        {"/data/trades", Method::Get, {"500/10"}},
        {"/data", Method::Get, {"500/10"}},
        // Trading rows by method.
        {"/order", Method::Post, {"5000/10", "120000/600"}},
        {"/order", Method::Delete, {"5000/10", "120000/600"}},
        {"/order", Method::Get, {"900/10"}},
        {"/order", Method::Put, {}},
        {"/orders", Method::Post, {"2000/10", "21000/600"}},
        {"/orders", Method::Delete, {"2000/10", "15000/600"}},
        {"/orders", Method::Get, {"900/10"}},
        {"/cancel-all", Method::Delete, {"250/10", "6000/600"}},
        {"/cancel-market-orders", Method::Delete, {"1500/10", "21000/600"}},
        {"/trades", Method::Get, {"900/10"}},
        {"/trades", Method::Post, {}},
        {"/notifications", Method::Get, {"900/10", "125/10"}},
        {"/notifications", Method::Delete, {"900/10", "125/10"}},
        {"/marketsx", Method::Get, {}},
    };
    // A missing method would print as "any", though every row here names one.
    for (const auto& row : rows) {
        EXPECT_EQ(buckets_of(limiter, row.path, row.method), row.buckets)
            << row.path << " " << (row.method ? std::string(to_string(*row.method)) : "any");
    }
}

// Buckets are compared as pointers, so equality means the very same object and therefore one
// allowance drawn down by every path that holds it.
TEST(ClobRateLimits, TheSharedBucketIsOneObjectAndTheOthersAreSeparate) {
    const RateLimiter limiter = tessivar_clob::client::rate_limiter();
    const auto shared = limiter.find("/trades", Method::Get)->buckets[0];
    EXPECT_EQ(limiter.find("/orders", Method::Get)->buckets[0], shared);
    EXPECT_EQ(limiter.find("/order", Method::Get)->buckets[0], shared);
    // A lookup with no method still finds the /notifications row, whose first bucket is the shared
    // one.
    EXPECT_EQ(limiter.find("/notifications", std::nullopt)->buckets[0], shared);
    // Equal numbers, yet POST and DELETE on "/order" are limited independently.
    const auto* post = limiter.find("/order", Method::Post);
    const auto* del = limiter.find("/order", Method::Delete);
    EXPECT_NE(post->buckets[0], del->buckets[0]);
    EXPECT_NE(post->buckets[1], del->buckets[1]);
    EXPECT_NE(limiter.find("/book", std::nullopt)->buckets[0],
              limiter.find("/price", std::nullopt)->buckets[0]);
    // Two clients share nothing.
    const RateLimiter other = tessivar_clob::client::rate_limiter();
    EXPECT_NE(other.find("/trades", Method::Get)->buckets[0], shared);
    EXPECT_NE(&other.global(), &limiter.global());
}

// Each expected period equals the 10 s window in nanoseconds divided by one less than 90% of the
// count, rounding down at each step. For 1500: 1350 − 1 = 1349, and 10000000000 / 1349 = 7412898.
// For 125: 112 − 1 = 111, giving 90090090.
TEST(ClobRateLimits, CellPeriodsFollowTheMarginRule) {
    const std::pair<std::uint32_t, std::int64_t> rows[] = {
        {50, 227272727}, {100, 112359550}, {125, 90090090}, {200, 55865921}, {500, 22271714},
        {900, 12360939}, {1000, 11123470}, {1500, 7412898}, {9000, 1234720},
    };
    for (const auto& [count, period] : rows) {
        EXPECT_EQ(Bucket::period_for(count, 10s).count(), period) << count;
    }
}

// Under the manual clock, waiting becomes exact elapsed time, so the gaps between acquisitions can
// be compared to the nanosecond.
TEST(ClobRateLimits, TradesOrdersAndNotificationsQueueOnOneAllowance) {
    auto clock = std::make_shared<test::ManualClock>();
    const RateLimiter limiter = tessivar_clob::client::rate_limiter(clock);
    std::vector<std::int64_t> at;
    test::run([&]() -> boost::asio::awaitable<void> {
        // The first acquisition passes at once. Each later one on the shared 900-per-10 s bucket
        // lands one full period of 12360939 ns after the one before, whichever of the three paths
        // asks.
        co_await limiter.acquire("/trades", Method::Get);
        at.push_back(clock->elapsed().count());
        co_await limiter.acquire("/trades", Method::Get);
        at.push_back(clock->elapsed().count());
        co_await limiter.acquire("/order", Method::Get);
        at.push_back(clock->elapsed().count());
        co_await limiter.acquire("/notifications", Method::Get);
        at.push_back(clock->elapsed().count());
        // Another row's bucket: only the global spacing applies.
        co_await limiter.acquire("/book", Method::Get);
        at.push_back(clock->elapsed().count());
    }());
    // ASSERT stops the test before indexing if the coroutine ended early.
    ASSERT_EQ(at.size(), 5u);
    EXPECT_EQ(at[1] - at[0], 12360939);
    EXPECT_EQ(at[2] - at[1], 12360939);
    EXPECT_EQ(at[3] - at[2], 12360939);
    // /book has its own bucket, so its gap stays within 1234720 ns (the table's period for 9000
    // per 10 s) instead of another 12360939 ns.
    EXPECT_LE(at[4] - at[3], 1234720);
}

}  // namespace
