/*
 * Declares the record for one closed position of a wallet and maps each member to its camelCase
 * JSON name for reading and writing. Prices and amounts are doubles. icon, event_slug and end_date
 * are its only optional members; every other member holds a value with a default.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "tessivar_core/json/record.hpp"

namespace tessivar_data::types {

// One closed position of a wallet; "timestamp" stays the integer sent.
struct ClosedPosition {
    std::string proxy_wallet;
    std::string asset;
    std::string condition_id;
    double avg_price = 0.0;
    double total_bought = 0.0;
    double realized_pnl = 0.0;
    double cur_price = 0.0;
    // Signed 64-bit, unlike the date, which stays text.
    std::int64_t timestamp = 0;
    std::string title;
    std::string slug;
    std::optional<std::string> icon;
    std::optional<std::string> event_slug;
    std::string outcome;
    // Unsigned 32-bit and defaults to 0.
    std::uint32_t outcome_index = 0;
    // Names the other outcome of the market, paired with opposite_asset below.
    std::string opposite_outcome;
    std::string opposite_asset;
    // Optional text, never parsed into a date here.
    std::optional<std::string> end_date;
};

}  // namespace tessivar_data::types

namespace tessivar_core::json {
// clang-format off
template <>
inline constexpr auto record_fields<tessivar_data::types::ClosedPosition> = [] {
    using R = tessivar_data::types::ClosedPosition;
    // Same camelCase scheme as Position, which shares many of these member names.
    return fields("ClosedPosition",
        field("proxyWallet", &R::proxy_wallet),
        field("asset", &R::asset),
        field("conditionId", &R::condition_id),
        field("avgPrice", &R::avg_price),
        field("totalBought", &R::total_bought),
        field("realizedPnl", &R::realized_pnl),
        field("curPrice", &R::cur_price),
        field("timestamp", &R::timestamp),
        field("title", &R::title),
        field("slug", &R::slug),
        field("icon", &R::icon),
        field("eventSlug", &R::event_slug),
        field("outcome", &R::outcome),
        field("outcomeIndex", &R::outcome_index),
        field("oppositeOutcome", &R::opposite_outcome),
        field("oppositeAsset", &R::opposite_asset),
        field("endDate", &R::end_date));
}();
// clang-format on
}  // namespace tessivar_core::json
