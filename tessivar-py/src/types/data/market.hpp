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
// clang-format off
template <>
inline constexpr auto record_class<tessivar_data::types::OpenInterest> = [] {
    using R = tessivar_data::types::OpenInterest;
    return properties("OpenInterest",
        property("market", &R::market),
        property("value", &R::value));
}();
template <>
inline constexpr auto record_class<tessivar_data::api::holders::MarketHolders> = [] {
    using R = tessivar_data::api::holders::MarketHolders;
    return properties("MarketHolders",
        property("token", &R::token),
        property("holders", &R::holders));
}();
// "profile_image_optimized" has no property.
template <>
inline constexpr auto record_class<tessivar_data::api::holders::Holder> = [] {
    using R = tessivar_data::api::holders::Holder;
    return properties("Holder",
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
template <>
inline constexpr auto record_class<tessivar_data::api::leaderboard::TraderRanking> = [] {
    using R = tessivar_data::api::leaderboard::TraderRanking;
    return properties("TraderRanking",
        property("rank", &R::rank),
        property("proxy_wallet", &R::proxy_wallet),
        property("user_name", &R::user_name),
        property("vol", &R::vol),
        property("pnl", &R::pnl),
        property("profile_image", &R::profile_image),
        property("x_username", &R::x_username),
        property("verified_badge", &R::verified_badge));
}();
template <>
inline constexpr auto record_class<tessivar_data::api::builders::BuilderRanking> = [] {
    using R = tessivar_data::api::builders::BuilderRanking;
    return properties("BuilderRanking",
        property("rank", &R::rank),
        property("builder", &R::builder),
        property("volume", &R::volume),
        property("active_users", &R::active_users),
        property("verified", &R::verified),
        property("builder_logo", &R::builder_logo));
}();
template <>
inline constexpr auto record_class<tessivar_data::api::builders::BuilderVolume> = [] {
    using R = tessivar_data::api::builders::BuilderVolume;
    return properties("BuilderVolume",
        property("dt", &R::dt),
        property("builder", &R::builder),
        property("builder_logo", &R::builder_logo),
        property("verified", &R::verified),
        property("volume", &R::volume),
        property("active_users", &R::active_users),
        property("rank", &R::rank));
}();
template <>
inline constexpr auto record_class<tessivar_data::api::live_volume::LiveVolume> = [] {
    using R = tessivar_data::api::live_volume::LiveVolume;
    return properties("LiveVolume",
        property("total", &R::total),
        property("markets", &R::markets));
}();
template <>
inline constexpr auto record_class<tessivar_data::api::live_volume::MarketVolume> = [] {
    using R = tessivar_data::api::live_volume::MarketVolume;
    return properties("MarketVolume",
        property("market", &R::market),
        property("value", &R::value));
}();
template <>
inline constexpr auto record_class<tessivar_py::types::data::HealthResponse> = [] {
    using R = tessivar_py::types::data::HealthResponse;
    return properties("HealthResponse",
        property("data", &R::data));
}();
// clang-format on
}  // namespace tessivar_py::frame
