/*
 * Declares the record for one open position of a wallet and maps each member to its camelCase JSON
 * name. Values and P&L figures are doubles that default to zero, and the flags default to false.
 * The optional members are the two fee figures, icon, event_slug and end_date. Only the two fee
 * figures are marked `defaulted` in the field table, unlike every other member.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "tessivar_core/json/record.hpp"

namespace tessivar_data::types {

// One open position of a wallet. Nothing is interpreted: "endDate" stays the text sent.
struct Position {
    std::string proxy_wallet;
    std::string asset;
    std::string condition_id;
    double size = 0.0;
    double avg_price = 0.0;
    double initial_value = 0.0;
    // Optional, and marked `defaulted` in the field table below.
    std::optional<double> gross_initial_value;
    // Optional like the member above, and also marked `defaulted`.
    std::optional<double> entry_fees_usdc;
    double current_value = 0.0;
    double cash_pnl = 0.0;
    double percent_pnl = 0.0;
    double total_bought = 0.0;
    double realized_pnl = 0.0;
    // The percentage counterpart of realized_pnl, as percent_pnl is of cash_pnl.
    double percent_realized_pnl = 0.0;
    double cur_price = 0.0;
    // Redeemable and mergeable mirror the two query flags that ListPositions can send.
    bool redeemable = false;
    bool mergeable = false;
    std::string title;
    std::string slug;
    std::optional<std::string> icon;
    std::optional<std::string> event_slug;
    std::string outcome;
    // Unsigned 32-bit and defaults to 0.
    std::uint32_t outcome_index = 0;
    std::string opposite_outcome;
    std::string opposite_asset;
    std::optional<std::string> end_date;
    // Defaults to false and is the last member of the table.
    bool negative_risk = false;
};

}  // namespace tessivar_data::types

namespace tessivar_core::json {
// The two fee members came later than the rest, so an array form may stop short of them.
// clang-format off
template <>
inline constexpr auto record_fields<tessivar_data::types::Position> = [] {
    using R = tessivar_data::types::Position;
    // Members are listed in declaration order, with the two `defaulted` fee fields placed between
    // initialValue and currentValue.
    return fields("Position",
        field("proxyWallet", &R::proxy_wallet),
        field("asset", &R::asset),
        field("conditionId", &R::condition_id),
        field("size", &R::size),
        field("avgPrice", &R::avg_price),
        field("initialValue", &R::initial_value),
        field("grossInitialValue", &R::gross_initial_value, defaulted),
        field("entryFeesUsdc", &R::entry_fees_usdc, defaulted),
        field("currentValue", &R::current_value),
        field("cashPnl", &R::cash_pnl),
        field("percentPnl", &R::percent_pnl),
        field("totalBought", &R::total_bought),
        field("realizedPnl", &R::realized_pnl),
        field("percentRealizedPnl", &R::percent_realized_pnl),
        field("curPrice", &R::cur_price),
        field("redeemable", &R::redeemable),
        field("mergeable", &R::mergeable),
        field("title", &R::title),
        field("slug", &R::slug),
        field("icon", &R::icon),
        field("eventSlug", &R::event_slug),
        field("outcome", &R::outcome),
        field("outcomeIndex", &R::outcome_index),
        field("oppositeOutcome", &R::opposite_outcome),
        field("oppositeAsset", &R::opposite_asset),
        field("endDate", &R::end_date),
        field("negativeRisk", &R::negative_risk));
}();
// clang-format on
}  // namespace tessivar_core::json
