// OpenInterest, MarketHolders, Holder, TraderRanking, BuilderRanking, BuilderVolume,
// LiveVolume, MarketVolume and HealthResponse: the records of the market-wide routes.
// The holders and the builders' records are written back under snake_case keys, which
// their properties find under their own names. No answer makes a Holder, a
// MarketVolume or a HealthResponse object: holders and markets reach Python as dicts
// inside their parent, and the probe gives its latency.
#pragma once

#include "frame/record.hpp"
#include "tessivar_core/json/value.hpp"
#include "tessivar_data/api/builders.hpp"
#include "tessivar_data/api/holders.hpp"
#include "tessivar_data/api/leaderboard.hpp"
#include "tessivar_data/api/live_volume.hpp"
#include "tessivar_data/types/open_interest.hpp"

namespace tessivar_py::types::data {

// The record behind `HealthResponse`, which no answer fills.
struct HealthResponse {
    tessivar_core::json::Value data;
};

}  // namespace tessivar_py::types::data

namespace tessivar_core::json {
template <>
inline constexpr auto record_fields<tessivar_py::types::data::HealthResponse> =
    fields("HealthResponse", field("data", &tessivar_py::types::data::HealthResponse::data));
}  // namespace tessivar_core::json

namespace tessivar_py::frame {
template <>
inline constexpr auto record_class<tessivar_data::types::OpenInterest> =
    all_properties("OpenInterest");
template <>
inline constexpr auto record_class<tessivar_data::api::holders::MarketHolders> =
    all_properties("MarketHolders");
// "profile_image_optimized" has no property.
// clang-format off
template <>
inline constexpr auto record_class<tessivar_data::api::holders::Holder> = [] {
    using R = tessivar_data::api::holders::Holder;
    return properties("Holder",
        left_out(&R::profile_image_optimized),
        property("proxy_wallet", &R::proxy_wallet),
        property("bio", &R::bio),
        property("asset", &R::asset),
        property("pseudonym", &R::pseudonym),
        property("amount", &R::amount),
        property("display_username_public", &R::display_username_public),
        property("outcome_index", &R::outcome_index),
        property("name", &R::name),
        property("profile_image", &R::profile_image),
        property("verified", &R::verified));
}();
// clang-format on
template <>
inline constexpr auto record_class<tessivar_data::api::leaderboard::TraderRanking> =
    all_properties("TraderRanking");
template <>
inline constexpr auto record_class<tessivar_data::api::builders::BuilderRanking> =
    all_properties("BuilderRanking");
template <>
inline constexpr auto record_class<tessivar_data::api::builders::BuilderVolume> =
    all_properties("BuilderVolume");
template <>
inline constexpr auto record_class<tessivar_data::api::live_volume::LiveVolume> =
    all_properties("LiveVolume");
template <>
inline constexpr auto record_class<tessivar_data::api::live_volume::MarketVolume> =
    all_properties("MarketVolume");
template <>
inline constexpr auto record_class<tessivar_py::types::data::HealthResponse> =
    all_properties("HealthResponse");
}  // namespace tessivar_py::frame
