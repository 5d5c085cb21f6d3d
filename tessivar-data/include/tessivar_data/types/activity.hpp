/*
 * Declares the record for one activity-feed entry and binds each member to the camelCase JSON name
 * it is read from and written as. The first six members hold plain values with defaults. The rest
 * are std::optional and can hold no value, since not every kind of activity carries a price, a
 * side or a title. `type` goes through ActivityType's wire table.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "tessivar_core/json/record.hpp"
#include "tessivar_data/types/activity_type.hpp"

namespace tessivar_data::types {

// One entry of a wallet's activity. Its "side" stays the text sent: activity sides are
// not only the two sides of a trade.
struct Activity {
    std::string proxy_wallet;
    std::int64_t timestamp = 0;
    std::string condition_id;
    // Starts as Unknown; a decoded kind text replaces it.
    ActivityType type = ActivityType::Unknown;
    double size = 0.0;
    // Kept beside `size`, which holds the entry's other amount.
    double usdc_size = 0.0;
    std::optional<std::string> transaction_hash;
    std::optional<double> price;
    std::optional<std::string> asset;
    // A plain string rather than TradeSide, so sides other than a trade's two fit.
    std::optional<std::string> side;
    // Unsigned 32-bit, so a negative index cannot be stored.
    std::optional<std::uint32_t> outcome_index;
    std::optional<std::string> title;
    std::optional<std::string> slug;
    std::optional<std::string> icon;
    std::optional<std::string> outcome;
    std::optional<std::string> name;
    std::optional<std::string> pseudonym;
    std::optional<std::string> bio;
    std::optional<std::string> profile_image;
    std::optional<std::string> profile_image_optimized;
};

}  // namespace tessivar_data::types

namespace tessivar_core::json {
// clang-format off
template <>
inline constexpr auto record_fields<tessivar_data::types::Activity> = [] {
    using R = tessivar_data::types::Activity;
    // The order here follows the struct's declaration order.
    return fields("Activity",
        field("proxyWallet", &R::proxy_wallet),
        field("timestamp", &R::timestamp),
        field("conditionId", &R::condition_id),
        field("type", &R::type),
        field("size", &R::size),
        field("usdcSize", &R::usdc_size),
        field("transactionHash", &R::transaction_hash),
        field("price", &R::price),
        field("asset", &R::asset),
        field("side", &R::side),
        field("outcomeIndex", &R::outcome_index),
        field("title", &R::title),
        field("slug", &R::slug),
        field("icon", &R::icon),
        field("outcome", &R::outcome),
        field("name", &R::name),
        field("pseudonym", &R::pseudonym),
        field("bio", &R::bio),
        field("profileImage", &R::profile_image),
        field("profileImageOptimized", &R::profile_image_optimized));
}();
// clang-format on
}  // namespace tessivar_core::json
