#pragma once
#include <cstdint>
#include <string>
#include <string_view>

// The trading limiter's refusal, as the CLOB error carries it. These belong to the
// HTTP core's signer limiter; they stand here until that limiter exists, and then
// this header becomes aliases of the core's types.
namespace tessivar_clob::burst_capacity {

enum class Tier { Standard, Copper, Bronze, Silver, Gold, Platinum, Diamond, Elite };
enum class TradingBucket { Order, Cancel };

std::string_view to_string(Tier tier);
std::string_view to_string(TradingBucket bucket);

// A batch whose cost exceeds what its bucket can ever hold.
struct BurstCapacityExceeded {
    std::uint32_t cost = 0;
    std::uint32_t capacity = 0;
    Tier tier = Tier::Standard;
    TradingBucket bucket = TradingBucket::Order;

    // "batch costs 70 tokens but the Order bucket at tier Standard holds at most 60; …"
    std::string to_string() const;
    // `BurstCapacityExceeded { cost: 70, capacity: 60, tier: Standard, bucket: Order }`.
    std::string debug_string() const;

    friend bool operator==(const BurstCapacityExceeded&, const BurstCapacityExceeded&) = default;
};

}  // namespace tessivar_clob::burst_capacity
