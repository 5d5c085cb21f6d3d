#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <boost/asio/awaitable.hpp>

#include "tessivar_core/cell_rate.hpp"
#include "tessivar_core/clock.hpp"
#include "tessivar_core/http/headers.hpp"
#include "tessivar_core/result.hpp"

namespace tessivar_core::signer_limit {

using rate_limit::CellRateLimiter;

// The account tiers the exchange assigns, lowest first.
enum class Tier { Standard, Copper, Bronze, Silver, Gold, Platinum, Diamond, Elite };

// "Standard", "Copper", …
std::string_view to_string(Tier tier);

// The tier named by a header value: blanks around it are ignored, letter case is not
// significant; anything else names no tier.
std::optional<Tier> tier_from_header(std::string_view text);

enum class TradingBucket { Order, Cancel };

// "Order" or "Cancel".
std::string_view to_string(TradingBucket bucket);

// The kinds of trading request; the batch kinds cost their count (at least 1).
enum class TradingOperation {
    PostOrder,
    PostOrders,
    CancelOrder,
    CancelOrders,
    CancelAll,
    CancelMarketOrders,
};

// Burst and rate per second of each bucket at a tier.
struct TierLimits {
    std::uint32_t order_burst;
    std::uint32_t order_rate;
    std::uint32_t cancel_burst;
    std::uint32_t cancel_rate;
};
TierLimits limits_of(Tier tier);

// The two limiters of one tier.
struct Buckets {
    std::shared_ptr<CellRateLimiter> order;
    std::shared_ptr<CellRateLimiter> cancel;
    Tier tier;

    // Fresh, full limiters: burst as the table says, one cell every 1 s / rate
    // (truncated to the nanosecond).
    static Buckets for_tier(Tier tier);
};

// What the exchange last said about the account's trading limits, as received.
struct RateLimitStatus {
    std::optional<std::uint64_t> reset;
    std::optional<std::uint32_t> remaining;
    bool warning = false;
    std::optional<Tier> tier;

    friend bool operator==(const RateLimitStatus&, const RateLimitStatus&) = default;
};

// A batch larger than its bucket's whole burst: it could never pass.
struct BurstCapacityExceeded {
    std::uint32_t cost;
    std::uint32_t capacity;
    Tier tier;
    TradingBucket bucket;

    // "batch costs 61 tokens but the Order bucket at tier Standard holds at most 60; …"
    std::string to_string() const;
    // BurstCapacityExceeded { cost: 61, capacity: 60, tier: Standard, bucket: Order }
    std::string debug_string() const;

    friend bool operator==(const BurstCapacityExceeded&, const BurstCapacityExceeded&) = default;
};

// Client-side limits on trading requests by account tier, following the tier that
// the exchange's rate-limit headers report. Copies share one state.
class SignerLimiter {
  public:
    explicit SignerLimiter(
        Tier tier, std::shared_ptr<const rate_limit::Clock> clock = rate_limit::steady_clock());

    // Waits until the operation's cost fits its bucket and takes it; refuses at once,
    // taking nothing, a cost above the bucket's burst.
    boost::asio::awaitable<Result<void, BurstCapacityExceeded>> acquire(TradingOperation operation,
                                                                        std::uint32_t count) const;

    // Records the "poly-ratelimit-*" headers of an answer; a new tier rebuilds both
    // limiters for it. Never fails, never waits.
    void observe(const http::Headers& headers) const;

    RateLimitStatus status() const;
    Tier tier() const;

  private:
    struct Inner;
    static boost::asio::awaitable<Result<void, BurstCapacityExceeded>> acquire_on(
        std::shared_ptr<Inner> inner, TradingOperation operation, std::uint32_t count);

    std::shared_ptr<Inner> inner_;
};

}  // namespace tessivar_core::signer_limit
