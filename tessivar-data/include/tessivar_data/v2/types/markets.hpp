#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tessivar_core/json/record.hpp"
#include "tessivar_data/v2/types/common.hpp"

// The records of the market answers: holders, price history, open interest, live volume
// and resolutions. Members are declared in the byte order of their keys, so the array
// form, the order in which missing members are named and the written object all follow
// that order.
namespace tessivar_data::v2::types::markets {

// One holder of an outcome token. The seven optional figures come only when the
// profit and loss was asked for.
struct Holder {
    double amount = 0;
    std::optional<double> avg_price;
    std::string bio;
    std::optional<double> current_price;
    std::optional<double> current_value;
    bool display_username_public = false;
    std::optional<double> entry_cost_usdc;
    std::string name;
    common::OutcomeIndex outcome_index{};
    std::string profile_image;
    std::string profile_image_optimized;
    std::string proxy_wallet;
    std::string pseudonym;
    std::optional<double> realized_pnl;
    std::string token_id;
    std::optional<double> total_pnl;
    std::optional<double> unrealized_pnl;
    bool verified = false;
};

// One outcome token and its top holders.
struct MetaHolder {
    std::vector<Holder> holders;
    std::string token_id;
};

// One sample of an outcome token's price series.
struct PricePoint {
    double price = 0;
    std::int64_t resolution_seconds = 0;
    std::int64_t timestamp = 0;
};

// The open interest of one market, or of the whole exchange when no market was named.
struct OpenInterest {
    std::string condition_id;
    double value = 0;
};

// The taker volume of one market of a live-volume answer.
struct ConditionVolume {
    std::string condition_id;
    double taker_volume = 0;
};

// The taker volume of the markets under the requested events, and their total.
struct LiveVolume {
    std::vector<ConditionVolume> conditions;
    double taker_volume_total = 0;
};

// The resolution state of one market. Its prices and times stay the server's texts.
struct Resolution {
    std::optional<std::string> condition_id;
    bool extended_review = false;
    std::string last_update_timestamp;
    std::string log_index;
    std::optional<std::string> market_type;
    bool new_version_q = false;
    std::optional<std::vector<std::int64_t>> payouts;
    std::optional<std::string> price;
    std::optional<std::string> proposed_price;
    std::optional<std::string> question_id;
    std::optional<std::string> reporter;
    std::optional<std::string> reproposed_price;
    std::optional<std::string> resolution_source;
    std::optional<std::string> resolved_at;
    std::optional<std::int64_t> resolved_block;
    std::string status;
    std::string transaction_hash;
    std::optional<bool> was_arbitrated;
    bool was_disputed = false;
};

}  // namespace tessivar_data::v2::types::markets

namespace tessivar_core::json {
// clang-format off
template <>
inline constexpr auto record_fields<tessivar_data::v2::types::markets::Holder> = [] {
    using R = tessivar_data::v2::types::markets::Holder;
    return fields("Holder",
        field("amount", &R::amount),
        field("avg_price", &R::avg_price),
        field("bio", &R::bio),
        field("current_price", &R::current_price),
        field("current_value", &R::current_value),
        field("display_username_public", &R::display_username_public),
        field("entry_cost_usdc", &R::entry_cost_usdc),
        field("name", &R::name),
        field("outcome_index", &R::outcome_index),
        field("profile_image", &R::profile_image),
        field("profile_image_optimized", &R::profile_image_optimized),
        field("proxy_wallet", &R::proxy_wallet),
        field("pseudonym", &R::pseudonym),
        field("realized_pnl", &R::realized_pnl),
        field("token_id", &R::token_id),
        field("total_pnl", &R::total_pnl),
        field("unrealized_pnl", &R::unrealized_pnl),
        field("verified", &R::verified));
}();

template <>
inline constexpr auto record_fields<tessivar_data::v2::types::markets::MetaHolder> = [] {
    using R = tessivar_data::v2::types::markets::MetaHolder;
    return fields("MetaHolder",
        field("holders", &R::holders),
        field("token_id", &R::token_id));
}();

template <>
inline constexpr auto record_fields<tessivar_data::v2::types::markets::PricePoint> = [] {
    using R = tessivar_data::v2::types::markets::PricePoint;
    return fields("PricePoint",
        field("price", &R::price),
        field("resolution_seconds", &R::resolution_seconds),
        field("timestamp", &R::timestamp));
}();

template <>
inline constexpr auto record_fields<tessivar_data::v2::types::markets::OpenInterest> = [] {
    using R = tessivar_data::v2::types::markets::OpenInterest;
    return fields("OpenInterest",
        field("condition_id", &R::condition_id),
        field("value", &R::value));
}();

template <>
inline constexpr auto record_fields<tessivar_data::v2::types::markets::ConditionVolume> = [] {
    using R = tessivar_data::v2::types::markets::ConditionVolume;
    return fields("ConditionVolume",
        field("condition_id", &R::condition_id),
        field("taker_volume", &R::taker_volume));
}();

template <>
inline constexpr auto record_fields<tessivar_data::v2::types::markets::LiveVolume> = [] {
    using R = tessivar_data::v2::types::markets::LiveVolume;
    return fields("LiveVolume",
        field("conditions", &R::conditions),
        field("taker_volume_total", &R::taker_volume_total));
}();

template <>
inline constexpr auto record_fields<tessivar_data::v2::types::markets::Resolution> = [] {
    using R = tessivar_data::v2::types::markets::Resolution;
    return fields("Resolution",
        field("condition_id", &R::condition_id),
        field("extended_review", &R::extended_review),
        field("last_update_timestamp", &R::last_update_timestamp),
        field("log_index", &R::log_index),
        field("market_type", &R::market_type),
        field("new_version_q", &R::new_version_q),
        field("payouts", &R::payouts),
        field("price", &R::price),
        field("proposed_price", &R::proposed_price),
        field("question_id", &R::question_id),
        field("reporter", &R::reporter),
        field("reproposed_price", &R::reproposed_price),
        field("resolution_source", &R::resolution_source),
        field("resolved_at", &R::resolved_at),
        field("resolved_block", &R::resolved_block),
        field("status", &R::status),
        field("transaction_hash", &R::transaction_hash),
        field("was_arbitrated", &R::was_arbitrated),
        field("was_disputed", &R::was_disputed));
}();
// clang-format on
}  // namespace tessivar_core::json
