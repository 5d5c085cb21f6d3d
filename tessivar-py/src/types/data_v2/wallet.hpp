#pragma once

#include "frame/record.hpp"
#include "tessivar_data/v2/types/wallet.hpp"

// The classes of the Data API v2 wallet records: positions and combo positions (the rows
// of their pages), and the answers of the value, profit-and-loss, stats, volume and
// approvals routes.
namespace tessivar_py::frame {
// clang-format off
template <>
inline constexpr auto record_class<tessivar_data::v2::types::wallet::Position> = [] {
    using R = tessivar_data::v2::types::wallet::Position;
    return properties("Position",
        property("archived", &R::archived),
        property("avg_price", &R::avg_price),
        property("condition_id", &R::condition_id),
        property("current_price", &R::current_price),
        property("current_size", &R::current_size),
        property("current_value", &R::current_value),
        property("end_date", &R::end_date),
        property("entry_cost_usdc", &R::entry_cost_usdc),
        property("entry_fees_usdc", &R::entry_fees_usdc),
        property("event_id", &R::event_id),
        property("event_slug", &R::event_slug),
        property("icon", &R::icon),
        property("last_event_at", &R::last_event_at),
        property("mergeable", &R::mergeable),
        property("name", &R::name),
        property("negative_risk", &R::negative_risk),
        property("opposite_outcome", &R::opposite_outcome),
        property("opposite_token_id", &R::opposite_token_id),
        property("outcome", &R::outcome),
        property("outcome_index", &R::outcome_index),
        property("percent_pnl", &R::percent_pnl),
        property("percent_realized_pnl", &R::percent_realized_pnl),
        property("profile_image", &R::profile_image),
        property("proxy_wallet", &R::proxy_wallet),
        property("realized_pnl", &R::realized_pnl),
        property("redeemable", &R::redeemable),
        property("slug", &R::slug),
        property("status", &R::status),
        property("title", &R::title),
        property("token_id", &R::token_id),
        property("total_cost_usdc", &R::total_cost_usdc),
        property("total_pnl", &R::total_pnl),
        property("total_size", &R::total_size),
        property("unrealized_pnl", &R::unrealized_pnl),
        property("verified", &R::verified));
}();
template <>
inline constexpr auto record_class<tessivar_data::v2::types::wallet::ComboPosition> = [] {
    using R = tessivar_data::v2::types::wallet::ComboPosition;
    return properties("ComboPosition",
        property("combo_condition_id", &R::combo_condition_id),
        property("combo_position_id", &R::combo_position_id),
        property("current_size", &R::current_size),
        property("entry_avg_price_usdc", &R::entry_avg_price_usdc),
        property("entry_cost_usdc", &R::entry_cost_usdc),
        property("entry_fees_usdc", &R::entry_fees_usdc),
        property("first_entry_at", &R::first_entry_at),
        property("first_entry_at_micros", &R::first_entry_at_micros),
        property("gross_entry_cost_usdc", &R::gross_entry_cost_usdc),
        property("legs", &R::legs),
        property("legs_pending", &R::legs_pending),
        property("legs_resolved", &R::legs_resolved),
        property("legs_total", &R::legs_total),
        property("outcome_index", &R::outcome_index),
        property("outcome_label", &R::outcome_label),
        property("proxy_wallet", &R::proxy_wallet),
        property("realized_payout_usdc", &R::realized_payout_usdc),
        property("redeemable", &R::redeemable),
        property("resolved_at", &R::resolved_at),
        property("status", &R::status),
        property("updated_at", &R::updated_at),
        property("updated_at_micros", &R::updated_at_micros));
}();
template <>
inline constexpr auto record_class<tessivar_data::v2::types::wallet::UserPnlSeries> = [] {
    using R = tessivar_data::v2::types::wallet::UserPnlSeries;
    return properties("UserPnlSeries",
        property("fidelity", &R::fidelity),
        property("interval", &R::interval),
        property("points", &R::points),
        property("proxy_wallet", &R::proxy_wallet),
        property("source_fidelity", &R::source_fidelity));
}();
template <>
inline constexpr auto record_class<tessivar_data::v2::types::wallet::UserStats> = [] {
    using R = tessivar_data::v2::types::wallet::UserStats;
    return properties("UserStats",
        property("all_time_pnl", &R::all_time_pnl),
        property("biggest_win", &R::biggest_win),
        property("join_date", &R::join_date),
        property("proxy_wallet", &R::proxy_wallet),
        property("trades", &R::trades),
        property("views", &R::views));
}();
template <>
inline constexpr auto record_class<tessivar_data::v2::types::wallet::UserVolume> = [] {
    using R = tessivar_data::v2::types::wallet::UserVolume;
    return properties("UserVolume",
        property("trade_count", &R::trade_count),
        property("volume", &R::volume),
        property("volume_usdc", &R::volume_usdc));
}();
template <>
inline constexpr auto record_class<tessivar_data::v2::types::wallet::PortfolioValue> = [] {
    using R = tessivar_data::v2::types::wallet::PortfolioValue;
    return properties("PortfolioValue",
        property("proxy_wallet", &R::proxy_wallet),
        property("value", &R::value));
}();
template <>
inline constexpr auto record_class<tessivar_data::v2::types::wallet::Approvals> = [] {
    using R = tessivar_data::v2::types::wallet::Approvals;
    return properties("Approvals",
        property("address", &R::address),
        property("chain_id", &R::chain_id),
        property("checked_at", &R::checked_at),
        property("contracts", &R::contracts));
}();
// clang-format on
}  // namespace tessivar_py::frame
