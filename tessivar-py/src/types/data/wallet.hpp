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
// all_properties takes no member list. Hand-written classes like the ones below are used only
// where a member must be left out or read under another key.
template <>
inline constexpr auto record_class<tessivar_data::types::Position> = all_properties("Position");
template <>
inline constexpr auto record_class<tessivar_data::types::ClosedPosition> =
    all_properties("ClosedPosition");
// "bio", "profileImage" and "profileImageOptimized" have no property.
// clang-format off
template <>
inline constexpr auto record_class<tessivar_data::types::Trade> = [] {
    using R = tessivar_data::types::Trade;
    // bio, profile_image and profile_image_optimized stay members of the record but get no
    // property. Each listed property carries its member's name, snake_case as in the record.
    return properties("Trade",
        left_out(&R::bio, &R::profile_image, &R::profile_image_optimized),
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
// clang-format on
// The kind is read as "type"; the profile members have no property.
// clang-format off
template <>
inline constexpr auto record_class<tessivar_data::types::Activity> = [] {
    using R = tessivar_data::types::Activity;
    // exact_key ties the activity_type attribute to the member's own key `type`, so the attribute
    // name need not match that key. Five profile members are left out, two more than Trade leaves
    // out.
    return properties("Activity",
        left_out(&R::name, &R::pseudonym, &R::bio, &R::profile_image, &R::profile_image_optimized),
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
// clang-format on
template <>
inline constexpr auto record_class<tessivar_data::types::UserValue> = all_properties("UserValue");
// Unlike the other wallet records in this file, UserTraded comes from the users API rather than
// from the shared types.
template <>
inline constexpr auto record_class<tessivar_data::api::users::UserTraded> =
    all_properties("UserTraded");
}  // namespace tessivar_py::frame
