/*
 * Registers the Python classes of the Data API v2 feed rows. Activity and ComboActivity list their
 * properties by hand because each renames its `type` member through exact_key. Trade takes
 * all_properties. Neither hand-listed class calls left_out.
 */
#pragma once

#include "frame/record.hpp"
#include "tessivar_data/v2/types/feeds.hpp"

// The classes of the Data API v2 feed rows. The member "type" of an activity row or a
// combo event is read as `activity_type` or `combo_activity_type`: no property is named
// `type`.
namespace tessivar_py::frame {
// clang-format off
template <>
inline constexpr auto record_class<tessivar_data::v2::types::feeds::Activity> = [] {
    using R = tessivar_data::v2::types::feeds::Activity;
    // Unlike the v1 Activity in data/wallet.hpp, this class keeps the profile members, yet it uses
    // the same Python name. Its properties run in alphabetical order of member, with activity_type
    // placed where `type` would sort.
    return properties("Activity",
        property("bio", &R::bio),
        property("condition_id", &R::condition_id),
        property("event_slug", &R::event_slug),
        property("icon", &R::icon),
        property("is_combo", &R::is_combo),
        property("name", &R::name),
        property("outcome", &R::outcome),
        property("outcome_index", &R::outcome_index),
        property("price", &R::price),
        property("profile_image", &R::profile_image),
        property("profile_image_optimized", &R::profile_image_optimized),
        property("proxy_wallet", &R::proxy_wallet),
        property("pseudonym", &R::pseudonym),
        property("side", &R::side),
        property("size", &R::size),
        property("slug", &R::slug),
        property("timestamp", &R::timestamp),
        property("title", &R::title),
        property("token_id", &R::token_id),
        property("transaction_hash", &R::transaction_hash),
        property("activity_type", &R::type, exact_key),
        property("usdc_size", &R::usdc_size));
}();
template <>
inline constexpr auto record_class<tessivar_data::v2::types::feeds::ComboActivity> = [] {
    using R = tessivar_data::v2::types::feeds::ComboActivity;
    // Alphabetical by member, like Activity. The attribute combo_activity_type reads the member's
    // own key `type` through exact_key.
    return properties("ComboActivity",
        property("amount_usdc", &R::amount_usdc),
        property("block_number", &R::block_number),
        property("combo_condition_id", &R::combo_condition_id),
        property("combo_position_id", &R::combo_position_id),
        property("id", &R::id),
        property("legs", &R::legs),
        property("payout_usdc", &R::payout_usdc),
        property("proxy_wallet", &R::proxy_wallet),
        property("timestamp", &R::timestamp),
        property("transaction_hash", &R::transaction_hash),
        property("combo_activity_type", &R::type, exact_key));
}();
// clang-format on
template <>
inline constexpr auto record_class<tessivar_data::v2::types::feeds::Trade> =
    all_properties("Trade");
}  // namespace tessivar_py::frame
