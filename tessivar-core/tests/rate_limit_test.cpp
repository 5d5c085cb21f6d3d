#include <gtest/gtest.h>

#include <stdexcept>

#include "tessivar_core/rate_limit.hpp"
#include "tessivar_testing/manual_clock.hpp"
#include "tessivar_testing/run.hpp"

namespace {

using namespace std::chrono_literals;
using tessivar_core::http::Method;
using tessivar_core::rate_limit::Bucket;
using tessivar_core::rate_limit::EndpointLimit;
using tessivar_core::rate_limit::RateLimiter;

TEST(Bucket, PeriodKeepsATenthInReserve) {
    struct Row {
        std::uint32_t count;
        std::chrono::nanoseconds window;
        std::int64_t period_ns;
    };
    const Row rows[] = {
        {300, 10s, 37174721},     {200, 10s, 55865921},     {100, 10s, 112359550},
        {4000, 10s, 2778549},     {4, 10s, 5'000'000'000},  {3, 10s, 10'000'000'000},
        {2, 10s, 10'000'000'000}, {1, 10s, 10'000'000'000}, {0, 10s, 10'000'000'000},
        {10, 10s, 1'250'000'000}, {50, 10s, 227272727},     {125, 10s, 90090090},
        {900, 10s, 12360939},     {1500, 10s, 7412898},     {9000, 10s, 1234720},
        {120000, 600s, 5555606},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Bucket::period_for(row.count, row.window).count(), row.period_ns) << row.count;
        const auto bucket = Bucket::create(row.count, row.window);
        EXPECT_EQ(bucket->limiter().period().count(), row.period_ns);
        EXPECT_EQ(bucket->count(), row.count);
        EXPECT_EQ(bucket->window(), row.window);
    }
}

TEST(Bucket, RefusesAZeroPeriod) {
    EXPECT_THROW(Bucket::create(4000, 1ns), std::invalid_argument);
    EXPECT_THROW(RateLimiter(100, 0ns, {}), std::invalid_argument);
}

TEST(EndpointLimit, MatchesByPrefixAndMethod) {
    const EndpointLimit markets{"/markets", false, std::nullopt, {}};
    const EndpointLimit root{"/", false, std::nullopt, {}};
    const EndpointLimit exact{"/status", true, std::nullopt, {}};
    const EndpointLimit post_order{"/order", false, Method::Post, {}};
    struct Row {
        const EndpointLimit& limit;
        std::string path;
        std::optional<Method> method;
        bool matches;
    };
    const Row rows[] = {
        {markets, "/markets", std::nullopt, true},
        {markets, "/markets/12", std::nullopt, true},
        {markets, "/markets?x=1", std::nullopt, true},
        {markets, "/marketsX", std::nullopt, false},
        {markets, "/market", std::nullopt, false},
        {markets, "/markets", Method::Delete, true},
        {root, "/", std::nullopt, true},
        {root, "/?a=1", std::nullopt, true},
        {root, "//x", std::nullopt, true},
        {root, "/x", std::nullopt, false},
        {exact, "/status", std::nullopt, true},
        {exact, "/status/1", std::nullopt, false},
        {post_order, "/order", Method::Post, true},
        {post_order, "/order", Method::Get, false},
        {post_order, "/order", std::nullopt, false},
        {post_order, "/orders", Method::Post, false},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.limit.matches(row.path, row.method), row.matches)
            << row.limit.prefix << " vs " << row.path;
    }
}

TEST(DualLimit, MakesTwoBucketsBurstFirst) {
    const auto row =
        tessivar_core::rate_limit::dual_limit("/order", Method::Post, {5000, 10s}, {120000, 600s});
    EXPECT_EQ(row.prefix, "/order");
    EXPECT_FALSE(row.exact);
    EXPECT_EQ(row.method, Method::Post);
    ASSERT_EQ(row.buckets.size(), 2u);
    EXPECT_EQ(row.buckets[0]->count(), 5000u);
    EXPECT_EQ(row.buckets[1]->window(), 600s);
}

// The Gamma table: global 4000 per 10 s and a few rows of its own.
class GammaTable : public ::testing::Test {
  protected:
    std::shared_ptr<test::ManualClock> clock = std::make_shared<test::ManualClock>();
    RateLimiter limiter{4000,
                        10s,
                        {
                            {"/comments", false, std::nullopt, {Bucket::create(200, 10s)}},
                            {"/tags", false, std::nullopt, {Bucket::create(200, 10s)}},
                            {"/markets", false, std::nullopt, {Bucket::create(300, 10s)}},
                            {"/status", false, std::nullopt, {Bucket::create(100, 10s)}},
                        },
                        clock};

    // The instants (on the manual clock) at which each request was let through.
    std::vector<std::int64_t> admit(const std::vector<std::string>& paths) {
        std::vector<std::int64_t> at;
        test::run([&]() -> boost::asio::awaitable<void> {
            for (const auto& path : paths) {
                co_await limiter.acquire(path, std::nullopt);
                at.push_back(clock->elapsed().count());
            }
        }());
        return at;
    }
};

TEST_F(GammaTable, SpacesRequestsOfOneRowByItsPeriod) {
    const auto at = admit({"/markets", "/markets/5/tags", "/markets?limit=1"});
    EXPECT_EQ(at[1] - at[0], 37174721);
    EXPECT_EQ(at[2] - at[1], 37174721);
}

TEST_F(GammaTable, PathsWithoutARowWaitForTheGlobalLimitAlone) {
    const auto at = admit({"/teams", "/teams", "/teams"});
    EXPECT_EQ(at[1] - at[0], 2778549);
    EXPECT_EQ(at[2] - at[1], 2778549);
}

TEST_F(GammaTable, RowsDoNotShareTheirBuckets) {
    const auto at = admit({"/markets", "/tags", "/markets"});
    // /tags waits only for the global cell; the second /markets for its own bucket.
    EXPECT_EQ(at[1] - at[0], 2778549);
    EXPECT_EQ(at[2] - at[0], 37174721);
}

TEST_F(GammaTable, APauseHoldsBackEveryRequest) {
    const auto start = clock->now();
    limiter.pause_until(start + 5s);
    limiter.pause_until(start + 1s);  // a shorter pause leaves the longer one
    EXPECT_EQ(limiter.paused_until(), start + 5s);
    const auto at = admit({"/teams"});
    EXPECT_EQ(at[0] - start.time_since_epoch().count(), 5'000'000'000);
}

TEST(RateLimiter, FirstMatchingRowWins) {
    auto clock = std::make_shared<test::ManualClock>();
    auto slow = Bucket::create(2, 10s);
    RateLimiter limiter(1'000'000, 1000s,
                        {
                            {"/data", false, std::nullopt, {Bucket::create(1'000'000, 1000s)}},
                            {"/data/orders", false, std::nullopt, {slow}},
                        },
                        clock);
    EXPECT_EQ(limiter.find("/data/orders", std::nullopt)->prefix, "/data");
    test::run([&]() -> boost::asio::awaitable<void> {
        co_await limiter.acquire("/data/orders", std::nullopt);
        co_await limiter.acquire("/data/orders", std::nullopt);
    }());
    // Had the longer row applied, the second request would have waited 10 s.
    EXPECT_LT(clock->elapsed(), 1s + 1s);
}

TEST(RateLimiter, SharedBucketsCountAcrossRows) {
    auto clock = std::make_shared<test::ManualClock>();
    auto shared = Bucket::create(900, 10s);
    RateLimiter limiter(9000, 10s,
                        {
                            {"/trades", false, Method::Get, {shared}},
                            {"/order", false, Method::Get, {shared}},
                        },
                        clock);
    std::vector<std::int64_t> at;
    test::run([&]() -> boost::asio::awaitable<void> {
        co_await limiter.acquire("/trades", Method::Get);
        at.push_back(clock->elapsed().count());
        co_await limiter.acquire("/order", Method::Get);
        at.push_back(clock->elapsed().count());
    }());
    EXPECT_EQ(at[1] - at[0], 12360939);
}

}  // namespace
