#pragma once

#include "frame/record.hpp"
#include "tessivar_data/v2/types/markets.hpp"

// The classes of the Data API v2 market records.
namespace tessivar_py::frame {
// clang-format off
template <>
inline constexpr auto record_class<tessivar_data::v2::types::markets::MetaHolder> = [] {
    using R = tessivar_data::v2::types::markets::MetaHolder;
    return properties("MetaHolder",
        property("holders", &R::holders),
        property("token_id", &R::token_id));
}();
template <>
inline constexpr auto record_class<tessivar_data::v2::types::markets::LiveVolume> = [] {
    using R = tessivar_data::v2::types::markets::LiveVolume;
    return properties("LiveVolume",
        property("conditions", &R::conditions),
        property("taker_volume_total", &R::taker_volume_total));
}();
template <>
inline constexpr auto record_class<tessivar_data::v2::types::markets::OpenInterest> = [] {
    using R = tessivar_data::v2::types::markets::OpenInterest;
    return properties("OpenInterest",
        property("condition_id", &R::condition_id),
        property("value", &R::value));
}();
template <>
inline constexpr auto record_class<tessivar_data::v2::types::markets::PricePoint> = [] {
    using R = tessivar_data::v2::types::markets::PricePoint;
    return properties("PricePoint",
        property("price", &R::price),
        property("resolution_seconds", &R::resolution_seconds),
        property("timestamp", &R::timestamp));
}();
template <>
inline constexpr auto record_class<tessivar_data::v2::types::markets::Resolution> = [] {
    using R = tessivar_data::v2::types::markets::Resolution;
    return properties("Resolution",
        property("condition_id", &R::condition_id),
        property("extended_review", &R::extended_review),
        property("last_update_timestamp", &R::last_update_timestamp),
        property("log_index", &R::log_index),
        property("market_type", &R::market_type),
        property("new_version_q", &R::new_version_q),
        property("payouts", &R::payouts),
        property("price", &R::price),
        property("proposed_price", &R::proposed_price),
        property("question_id", &R::question_id),
        property("reporter", &R::reporter),
        property("reproposed_price", &R::reproposed_price),
        property("resolution_source", &R::resolution_source),
        property("resolved_at", &R::resolved_at),
        property("resolved_block", &R::resolved_block),
        property("status", &R::status),
        property("transaction_hash", &R::transaction_hash),
        property("was_arbitrated", &R::was_arbitrated),
        property("was_disputed", &R::was_disputed));
}();
// clang-format on
}  // namespace tessivar_py::frame
