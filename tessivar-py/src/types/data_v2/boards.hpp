#pragma once

#include "frame/record.hpp"
#include "tessivar_data/v2/types/boards.hpp"

// The classes of the Data API v2 board records.
namespace tessivar_py::frame {
// clang-format off
template <>
inline constexpr auto record_class<tessivar_data::v2::types::boards::BiggestWinner> = [] {
    using R = tessivar_data::v2::types::boards::BiggestWinner;
    return properties("BiggestWinner",
        property("condition_id", &R::condition_id),
        property("event_id", &R::event_id),
        property("event_slug", &R::event_slug),
        property("event_title", &R::event_title),
        property("final_value", &R::final_value),
        property("initial_value", &R::initial_value),
        property("kind", &R::kind),
        property("pnl", &R::pnl),
        property("position_id", &R::position_id),
        property("profile_image", &R::profile_image),
        property("resolved_at", &R::resolved_at),
        property("user_id", &R::user_id),
        property("user_name", &R::user_name),
        property("win_rank", &R::win_rank));
}();
template <>
inline constexpr auto record_class<tessivar_data::v2::types::boards::BuilderStanding> = [] {
    using R = tessivar_data::v2::types::boards::BuilderStanding;
    return properties("BuilderStanding",
        property("active_users", &R::active_users),
        property("builder_code", &R::builder_code),
        property("builder_name", &R::builder_name),
        property("profile_image", &R::profile_image),
        property("rank", &R::rank),
        property("verified", &R::verified),
        property("volume", &R::volume));
}();
template <>
inline constexpr auto record_class<tessivar_data::v2::types::boards::BuilderVolumePoint> = [] {
    using R = tessivar_data::v2::types::boards::BuilderVolumePoint;
    return properties("BuilderVolumePoint",
        property("active_users", &R::active_users),
        property("builder_code", &R::builder_code),
        property("builder_name", &R::builder_name),
        property("date", &R::date),
        property("profile_image", &R::profile_image),
        property("rank", &R::rank),
        property("verified", &R::verified),
        property("volume", &R::volume));
}();
template <>
inline constexpr auto record_class<tessivar_data::v2::types::boards::LeaderboardEntry> = [] {
    using R = tessivar_data::v2::types::boards::LeaderboardEntry;
    return properties("LeaderboardEntry",
        property("pnl", &R::pnl),
        property("profile_image", &R::profile_image),
        property("rank", &R::rank),
        property("user_id", &R::user_id),
        property("user_name", &R::user_name),
        property("verified", &R::verified),
        property("volume", &R::volume),
        property("x_username", &R::x_username));
}();
template <>
inline constexpr auto record_class<tessivar_data::v2::types::boards::LeaderboardUserEntry> = [] {
    using R = tessivar_data::v2::types::boards::LeaderboardUserEntry;
    return properties("LeaderboardUserEntry",
        property("pnl", &R::pnl),
        property("profile_image", &R::profile_image),
        property("rank_pnl", &R::rank_pnl),
        property("rank_volume", &R::rank_volume),
        property("user_id", &R::user_id),
        property("user_name", &R::user_name),
        property("verified", &R::verified),
        property("volume", &R::volume),
        property("x_username", &R::x_username));
}();
// clang-format on
}  // namespace tessivar_py::frame
