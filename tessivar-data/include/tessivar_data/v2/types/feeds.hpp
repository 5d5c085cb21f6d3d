#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tessivar_core/json/record.hpp"
#include "tessivar_data/v2/types/common.hpp"
#include "tessivar_data/v2/types/wallet.hpp"

// The rows of the wallet feeds: activity, trades and combo lifecycle events. Members
// are declared in the byte order of their keys, so the array form, the order in which
// missing members are named and the written object all follow that order.
namespace tessivar_data::v2::types::feeds {

// One entry of a wallet's activity feed.
struct Activity {
    std::string bio;
    std::string condition_id;
    std::string event_slug;
    std::string icon;
    std::optional<bool> is_combo;  // absent is a state of its own, not false
    std::string name;
    std::string outcome;
    common::OutcomeIndex outcome_index{};
    double price = 0;
    std::string profile_image;
    std::string profile_image_optimized;
    std::string proxy_wallet;
    std::string pseudonym;
    common::ActivitySide side;
    double size = 0;
    std::string slug;
    std::int64_t timestamp = 0;
    std::string title;
    std::string token_id;
    std::string transaction_hash;
    common::ActivityType type;
    double usdc_size = 0;
};

// One trade of one outcome token, with the public profile of the wallet that made it.
struct Trade {
    std::string bio;
    std::string condition_id;
    std::string event_slug;
    std::string icon;
    std::string name;
    std::string outcome;
    common::OutcomeIndex outcome_index{};
    double price = 0;
    std::string profile_image;
    std::string profile_image_optimized;
    std::string proxy_wallet;
    std::string pseudonym;
    common::TradeSide side;
    double size = 0;
    std::string slug;
    std::int64_t timestamp = 0;
    std::string title;
    std::string token_id;
    std::string transaction_hash;
};

// One event in the life of a combo position, with the combo's legs.
struct ComboActivity {
    std::optional<double> amount_usdc;
    std::int64_t block_number = 0;
    std::string combo_condition_id;
    std::string combo_position_id;
    std::string id;
    std::vector<wallet::ComboLeg> legs;
    std::optional<double> payout_usdc;
    std::string proxy_wallet;
    std::int64_t timestamp = 0;
    std::string transaction_hash;
    std::string type;  // the server's own name for the event, kept as sent
};

}  // namespace tessivar_data::v2::types::feeds

namespace tessivar_core::json {
// clang-format off
template <>
inline constexpr auto record_fields<tessivar_data::v2::types::feeds::Activity> = [] {
    using R = tessivar_data::v2::types::feeds::Activity;
    return fields("Activity",
        field("bio", &R::bio),
        field("condition_id", &R::condition_id),
        field("event_slug", &R::event_slug),
        field("icon", &R::icon),
        field("is_combo", &R::is_combo),
        field("name", &R::name),
        field("outcome", &R::outcome),
        field("outcome_index", &R::outcome_index),
        field("price", &R::price),
        field("profile_image", &R::profile_image),
        field("profile_image_optimized", &R::profile_image_optimized),
        field("proxy_wallet", &R::proxy_wallet),
        field("pseudonym", &R::pseudonym),
        field("side", &R::side),
        field("size", &R::size),
        field("slug", &R::slug),
        field("timestamp", &R::timestamp),
        field("title", &R::title),
        field("token_id", &R::token_id),
        field("transaction_hash", &R::transaction_hash),
        field("type", &R::type),
        field("usdc_size", &R::usdc_size));
}();

template <>
inline constexpr auto record_fields<tessivar_data::v2::types::feeds::Trade> = [] {
    using R = tessivar_data::v2::types::feeds::Trade;
    return fields("Trade",
        field("bio", &R::bio),
        field("condition_id", &R::condition_id),
        field("event_slug", &R::event_slug),
        field("icon", &R::icon),
        field("name", &R::name),
        field("outcome", &R::outcome),
        field("outcome_index", &R::outcome_index),
        field("price", &R::price),
        field("profile_image", &R::profile_image),
        field("profile_image_optimized", &R::profile_image_optimized),
        field("proxy_wallet", &R::proxy_wallet),
        field("pseudonym", &R::pseudonym),
        field("side", &R::side),
        field("size", &R::size),
        field("slug", &R::slug),
        field("timestamp", &R::timestamp),
        field("title", &R::title),
        field("token_id", &R::token_id),
        field("transaction_hash", &R::transaction_hash));
}();

template <>
inline constexpr auto record_fields<tessivar_data::v2::types::feeds::ComboActivity> = [] {
    using R = tessivar_data::v2::types::feeds::ComboActivity;
    return fields("ComboActivity",
        field("amount_usdc", &R::amount_usdc),
        field("block_number", &R::block_number),
        field("combo_condition_id", &R::combo_condition_id),
        field("combo_position_id", &R::combo_position_id),
        field("id", &R::id),
        field("legs", &R::legs),
        field("payout_usdc", &R::payout_usdc),
        field("proxy_wallet", &R::proxy_wallet),
        field("timestamp", &R::timestamp),
        field("transaction_hash", &R::transaction_hash),
        field("type", &R::type));
}();
// clang-format on
}  // namespace tessivar_core::json
