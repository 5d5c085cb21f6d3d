/*
 * Holds one trade as a plain record and registers it with the core JSON layer through
 * `record_fields`, which pairs each member with its camelCase wire key. Other code reads and
 * writes trades through that mapping rather than touching keys itself.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "tessivar_core/json/record.hpp"
#include "tessivar_data/types/trade_side.hpp"

namespace tessivar_data::types {

// One trade, of one wallet or of the whole exchange.
struct Trade {
    std::string proxy_wallet;
    // Defaults to the catch-all `Unknown`, so a trade built without a side is written as
    // "UNKNOWN".
    TradeSide side = TradeSide::Unknown;
    std::string asset;
    std::string condition_id;
    // Size and price stay 0.0 unless set.
    double size = 0.0;
    double price = 0.0;
    std::int64_t timestamp = 0;
    std::string title;
    std::string slug;
    std::optional<std::string> icon;
    std::optional<std::string> event_slug;
    std::string outcome;
    std::uint32_t outcome_index = 0;
    std::optional<std::string> name;
    std::optional<std::string> pseudonym;
    std::optional<std::string> bio;
    std::optional<std::string> profile_image;
    std::optional<std::string> profile_image_optimized;
    std::optional<std::string> transaction_hash;
};

}  // namespace tessivar_data::types

namespace tessivar_core::json {
// clang-format off
template <>
inline constexpr auto record_fields<tessivar_data::types::Trade> = [] {
    using R = tessivar_data::types::Trade;
    // Each `field` ties one wire key to the member it fills. Renaming a key here changes only the
    // JSON text, and a member left out of this list is neither read nor written.
    return fields("Trade",
        field("proxyWallet", &R::proxy_wallet),
        field("side", &R::side),
        field("asset", &R::asset),
        field("conditionId", &R::condition_id),
        field("size", &R::size),
        field("price", &R::price),
        field("timestamp", &R::timestamp),
        field("title", &R::title),
        field("slug", &R::slug),
        field("icon", &R::icon),
        field("eventSlug", &R::event_slug),
        field("outcome", &R::outcome),
        field("outcomeIndex", &R::outcome_index),
        field("name", &R::name),
        field("pseudonym", &R::pseudonym),
        field("bio", &R::bio),
        field("profileImage", &R::profile_image),
        field("profileImageOptimized", &R::profile_image_optimized),
        field("transactionHash", &R::transaction_hash));
}();
// clang-format on
}  // namespace tessivar_core::json
