/*
 * Names tiers and trading buckets as text and renders the error for a batch that costs more tokens
 * than a bucket can ever hold.
 */
#include "tessivar_clob/burst_capacity.hpp"

namespace tessivar_clob::burst_capacity {

std::string_view to_string(Tier tier) {
    switch (tier) {
        case Tier::Standard:
            return "Standard";
        case Tier::Copper:
            return "Copper";
        case Tier::Bronze:
            return "Bronze";
        case Tier::Silver:
            return "Silver";
        case Tier::Gold:
            return "Gold";
        case Tier::Platinum:
            return "Platinum";
        case Tier::Diamond:
            return "Diamond";
        case Tier::Elite:
            return "Elite";
    }
    // An out-of-range enum value, reachable only by a cast, falls back to Standard.
    return "Standard";
}

std::string_view to_string(TradingBucket bucket) {
    // Any bucket other than Order reads as Cancel.
    return bucket == TradingBucket::Order ? "Order" : "Cancel";
}

std::string BurstCapacityExceeded::to_string() const {
    // Example: cost 20 and capacity 15 give a message that tells the caller to split into batches
    // of 15 or fewer; cap is used twice, so it is built once.
    const std::string cap = std::to_string(capacity);
    return "batch costs " + std::to_string(cost) + " tokens but the " +
           std::string(burst_capacity::to_string(bucket)) + " bucket at tier " +
           std::string(burst_capacity::to_string(tier)) + " holds at most " + cap +
           "; this can never succeed \u2014 split it into batches of " + cap + " or fewer";
}

std::string BurstCapacityExceeded::debug_string() const {
    return "BurstCapacityExceeded { cost: " + std::to_string(cost) +
           ", capacity: " + std::to_string(capacity) +
           ", tier: " + std::string(burst_capacity::to_string(tier)) +
           ", bucket: " + std::string(burst_capacity::to_string(bucket)) + " }";
}

}  // namespace tessivar_clob::burst_capacity
