/*
 * Checks SignerLimiter's token buckets on a ManualClock, whose sleeps jump straight to their
 * deadline, so elapsed() shows exactly how long each acquire waited. Orders and cancels draw on
 * separate buckets whose burst and refill period follow the tier. At Standard the order bucket
 * holds 60 and refills one token every 25 ms, and the cancel bucket holds 120 and refills every
 * 12.5 ms. observe() reads the rate-limit response headers into status() and can switch the tier.
 */
#include <gtest/gtest.h>

#include "tessivar_core/signer_limit.hpp"
#include "tessivar_testing/manual_clock.hpp"
#include "tessivar_testing/run.hpp"

namespace {

using namespace std::chrono_literals;
using namespace tessivar_core::signer_limit;
using tessivar_core::http::Headers;

class Signer : public ::testing::Test {
  protected:
    // Shared between the fixture and the limiter, so the test reads the same time the limiter
    // sleeps on. It starts at 1 s.
    std::shared_ptr<test::ManualClock> clock = std::make_shared<test::ManualClock>();
    SignerLimiter limiter{Tier::Standard, clock};

    tessivar_core::Result<void, BurstCapacityExceeded> acquire(TradingOperation operation,
                                                               std::uint32_t count = 1) {
        // Drives acquire to completion. Any wait it needs advances the manual clock instead of
        // sleeping.
        return test::run(limiter.acquire(operation, count));
    }
};

TEST_F(Signer, AFullBurstPassesAtOnceThenOneCellPerPeriod) {
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(acquire(TradingOperation::PostOrder));
    EXPECT_EQ(clock->elapsed(), 1s);  // the manual clock starts at 1 s
    // The 61st order finds the bucket empty and waits one refill period, 1 s / 40 = 25 ms.
    ASSERT_TRUE(acquire(TradingOperation::PostOrder));
    EXPECT_EQ(clock->elapsed(), 1s + 25ms);
    // Cancels draw on their own bucket, still full.
    for (int i = 0; i < 120; ++i) ASSERT_TRUE(acquire(TradingOperation::CancelAll));
    EXPECT_EQ(clock->elapsed(), 1s + 25ms);
}

TEST_F(Signer, BatchesCostTheirCount) {
    ASSERT_TRUE(acquire(TradingOperation::PostOrders, 60));
    EXPECT_EQ(clock->elapsed(), 1s);
    ASSERT_TRUE(acquire(TradingOperation::CancelOrders, 0));  // costs 1
    // 1 + 119 = 120 fills the cancel burst exactly, with no wait.
    ASSERT_TRUE(acquire(TradingOperation::CancelOrders, 119));
    EXPECT_EQ(clock->elapsed(), 1s);
    ASSERT_TRUE(acquire(TradingOperation::CancelOrder));
    // The next cancel waits one cancel period, 1 s / 80 = 12.5 ms.
    EXPECT_EQ(clock->elapsed(), 1s + 12500us);
}

TEST_F(Signer, RefusesABatchLargerThanTheBurst) {
    // A cost above the burst is refused outright rather than waited for, since no amount of refill
    // could cover it.
    const auto refused = acquire(TradingOperation::PostOrders, 61);
    ASSERT_FALSE(refused);
    EXPECT_EQ(refused.error(),
              (BurstCapacityExceeded{61, 60, Tier::Standard, TradingBucket::Order}));
    EXPECT_EQ(refused.error().to_string(),
              "batch costs 61 tokens but the Order bucket at tier Standard holds at most 60; this "
              "can never succeed \u2014 split it into batches of 60 or fewer");
    EXPECT_EQ(refused.error().debug_string(),
              "BurstCapacityExceeded { cost: 61, capacity: 60, tier: Standard, bucket: Order }");
    // Nothing was taken: a whole burst still passes at once.
    ASSERT_TRUE(acquire(TradingOperation::PostOrders, 60));
    EXPECT_EQ(clock->elapsed(), 1s);
}

TEST_F(Signer, FollowsTheTierHeader) {
    // The tier name is matched after trimming and without regard to case.
    limiter.observe(Headers{{"poly-ratelimit-tier", " GOLD "}});
    EXPECT_EQ(limiter.tier(), Tier::Gold);
    EXPECT_EQ(limiter.status().tier, Tier::Gold);
    // Gold's order burst of 600 passes at once, and the 601st order waits one period of 2.5 ms.
    for (int i = 0; i < 600; ++i) ASSERT_TRUE(acquire(TradingOperation::PostOrder));
    ASSERT_TRUE(acquire(TradingOperation::PostOrder));
    EXPECT_EQ(clock->elapsed(), 1s + 2500us);  // 400 per second

    const auto before = limiter.status();
    // An unknown tier name changes neither the tier nor the status.
    limiter.observe(Headers{{"poly-ratelimit-tier", "gold-plus"}});
    EXPECT_EQ(limiter.tier(), Tier::Gold);
    EXPECT_EQ(limiter.status(), before);
}

TEST_F(Signer, ReadsTheStatusHeaders) {
    struct Row {
        Headers headers;
        RateLimitStatus status;
    };
    // Each observe that parses at least one field replaces the whole status, so fields it lacks go
    // back to empty. A leading + is accepted and a negative count is not. 2^32 is out of range for
    // remaining but accepted for reset. Warning is true only for "true" in any case, and trailing
    // non-digits void a count.
    const Row rows[] = {
        {{{"poly-ratelimit-remaining", "+12"}}, {std::nullopt, 12u, false, std::nullopt}},
        {{{"poly-ratelimit-remaining", "-1"}, {"poly-ratelimit-warning", "TRUE"}},
         {std::nullopt, std::nullopt, true, std::nullopt}},
        {{{"poly-ratelimit-remaining", "4294967296"}, {"poly-ratelimit-reset", "4294967296"}},
         {4294967296u, std::nullopt, false, std::nullopt}},
        {{{"poly-ratelimit-reset", " 7\t"}}, {7u, std::nullopt, false, std::nullopt}},
        {{{"poly-ratelimit-remaining", "5"}, {"poly-ratelimit-warning", "yes"}},
         {std::nullopt, 5u, false, std::nullopt}},
        {{{"poly-ratelimit-remaining", "5\xC3\xA9"}, {"poly-ratelimit-tier", "silver"}},
         {std::nullopt, std::nullopt, false, Tier::Silver}},
    };
    for (const auto& row : rows) {
        limiter.observe(row.headers);
        EXPECT_EQ(limiter.status(), row.status);
    }
    // Headers that say nothing leave the last status as it was.
    limiter.observe(Headers{{"poly-ratelimit-remaining", "+"}, {"content-type", "x"}});
    EXPECT_EQ(limiter.status().tier, Tier::Silver);
}

TEST(Tiers, NamesAndLimits) {
    // Names are trimmed and matched without regard to case. An empty name, or one with an inner
    // space, is no tier.
    EXPECT_EQ(tier_from_header("  Diamond "), Tier::Diamond);
    EXPECT_EQ(tier_from_header("elite"), Tier::Elite);
    EXPECT_EQ(tier_from_header(""), std::nullopt);
    EXPECT_EQ(tier_from_header("gold plus"), std::nullopt);
    EXPECT_EQ(limits_of(Tier::Diamond).cancel_burst, 1575u);
    EXPECT_EQ(limits_of(Tier::Diamond).cancel_rate, 1050u);
    const auto buckets = Buckets::for_tier(Tier::Platinum);
    EXPECT_EQ(buckets.order->burst(), 675u);
    // The period is one second divided by the rate, truncated to whole nanoseconds: 1e9 / 450 =
    // 2222222 ns.
    EXPECT_EQ(buckets.order->period().count(), 1'000'000'000 / 450);
    EXPECT_EQ(buckets.cancel->period().count(), 1'000'000'000 / 900);
}

}  // namespace
