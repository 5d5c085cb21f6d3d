// Position, ClosedPosition, Trade, Activity, UserValue and UserTraded: the records of a
// wallet's routes, written back under the exchange's camelCase keys.
#pragma once

#include "frame/record.hpp"
#include "tessivar_data/api/users.hpp"
#include "tessivar_data/types/activity.hpp"
#include "tessivar_data/types/closed_position.hpp"
#include "tessivar_data/types/position.hpp"
#include "tessivar_data/types/trade.hpp"
#include "tessivar_data/types/user_value.hpp"

namespace tessivar_py::frame {
// clang-format off
template <>
inline constexpr auto record_class<tessivar_data::types::Position> = [] {
    using R = tessivar_data::types::Position;
    return properties("Position",
        property("proxy_wallet", &R::proxy_wallet),
        property("asset", &R::asset),
        property("condition_id", &R::condition_id),
        property("size", &R::size),
        property("avg_price", &R::avg_price),
        property("initial_value", &R::initial_value),
        property("gross_initial_value", &R::gross_initial_value),
        property("entry_fees_usdc", &R::entry_fees_usdc),
        property("current_value", &R::current_value),
        property("cash_pnl", &R::cash_pnl),
        property("percent_pnl", &R::percent_pnl),
        property("total_bought", &R::total_bought),
        property("realized_pnl", &R::realized_pnl),
        property("percent_realized_pnl", &R::percent_realized_pnl),
        property("cur_price", &R::cur_price),
        property("redeemable", &R::redeemable),
        property("mergeable", &R::mergeable),
        property("title", &R::title),
        property("slug", &R::slug),
        property("icon", &R::icon),
        property("event_slug", &R::event_slug),
        property("outcome", &R::outcome),
        property("outcome_index", &R::outcome_index),
        property("opposite_outcome", &R::opposite_outcome),
        property("opposite_asset", &R::opposite_asset),
        property("end_date", &R::end_date),
        property("negative_risk", &R::negative_risk));
}();
template <>
inline constexpr auto record_class<tessivar_data::types::ClosedPosition> = [] {
    using R = tessivar_data::types::ClosedPosition;
    return properties("ClosedPosition",
        property("proxy_wallet", &R::proxy_wallet),
        property("asset", &R::asset),
        property("condition_id", &R::condition_id),
        property("avg_price", &R::avg_price),
        property("total_bought", &R::total_bought),
        property("realized_pnl", &R::realized_pnl),
        property("cur_price", &R::cur_price),
        property("timestamp", &R::timestamp),
        property("title", &R::title),
        property("slug", &R::slug),
        property("icon", &R::icon),
        property("event_slug", &R::event_slug),
        property("outcome", &R::outcome),
        property("outcome_index", &R::outcome_index),
        property("opposite_outcome", &R::opposite_outcome),
        property("opposite_asset", &R::opposite_asset),
        property("end_date", &R::end_date));
}();
// "bio", "profileImage" and "profileImageOptimized" have no property.
template <>
inline constexpr auto record_class<tessivar_data::types::Trade> = [] {
    using R = tessivar_data::types::Trade;
    return properties("Trade",
        property("proxy_wallet", &R::proxy_wallet),
        property("side", &R::side),
        property("asset", &R::asset),
        property("condition_id", &R::condition_id),
        property("size", &R::size),
        property("price", &R::price),
        property("timestamp", &R::timestamp),
        property("title", &R::title),
        property("slug", &R::slug),
        property("icon", &R::icon),
        property("event_slug", &R::event_slug),
        property("outcome", &R::outcome),
        property("outcome_index", &R::outcome_index),
        property("name", &R::name),
        property("pseudonym", &R::pseudonym),
        property("transaction_hash", &R::transaction_hash));
}();
// The kind is read as "type"; the profile members have no property.
template <>
inline constexpr auto record_class<tessivar_data::types::Activity> = [] {
    using R = tessivar_data::types::Activity;
    return properties("Activity",
        property("proxy_wallet", &R::proxy_wallet),
        property("timestamp", &R::timestamp),
        property("condition_id", &R::condition_id),
        property("activity_type", &R::type, exact_key),
        property("size", &R::size),
        property("usdc_size", &R::usdc_size),
        property("transaction_hash", &R::transaction_hash),
        property("price", &R::price),
        property("asset", &R::asset),
        property("side", &R::side),
        property("outcome_index", &R::outcome_index),
        property("title", &R::title),
        property("slug", &R::slug),
        property("icon", &R::icon),
        property("outcome", &R::outcome));
}();
template <>
inline constexpr auto record_class<tessivar_data::types::UserValue> = [] {
    using R = tessivar_data::types::UserValue;
    return properties("UserValue",
        property("user", &R::user),
        property("value", &R::value));
}();
template <>
inline constexpr auto record_class<tessivar_data::api::users::UserTraded> = [] {
    using R = tessivar_data::api::users::UserTraded;
    return properties("UserTraded",
        property("user", &R::user),
        property("traded", &R::traded));
}();
// clang-format on
}  // namespace tessivar_py::frame
