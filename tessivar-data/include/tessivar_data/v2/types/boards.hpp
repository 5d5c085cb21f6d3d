#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "tessivar_core/json/record.hpp"

// The records of the boards: the trader board, one wallet's standing, the builders board,
// builder volume per time bucket and the biggest winners. Members are declared in the
// byte order of their keys, so the array form, the order in which missing members are
// named and the written object all follow that order.
namespace tessivar_data::v2::types::boards {

// One row of the trader board.
struct LeaderboardEntry {
    double pnl = 0;
    std::string profile_image;
    std::uint32_t rank = 0;  // on the board the request chose
    std::string user_id;
    std::string user_name;
    bool verified = false;
    double volume = 0;  // in shares, not USDC
    std::string x_username;
};

// One wallet's standing on both trader boards.
struct LeaderboardUserEntry {
    double pnl = 0;
    std::string profile_image;
    std::optional<std::uint32_t> rank_pnl;
    std::optional<std::uint32_t> rank_volume;
    std::string user_id;
    std::string user_name;
    bool verified = false;
    double volume = 0;
    std::string x_username;
};

// One builder on the builders board.
struct BuilderStanding {
    std::uint64_t active_users = 0;
    std::string builder_code;
    std::string builder_name;
    std::string profile_image;
    std::uint64_t rank = 0;
    bool verified = false;
    double volume = 0;
};

// One builder in one time bucket: the standing's members and the bucket's date.
struct BuilderVolumePoint {
    std::uint64_t active_users = 0;
    std::string builder_code;
    std::string builder_name;
    std::string date;  // the bucket as the server writes it
    std::string profile_image;
    std::uint64_t rank = 0;
    bool verified = false;
    double volume = 0;
};

// One of the largest winning positions of a time window.
struct BiggestWinner {
    std::string condition_id;
    std::int32_t event_id = 0;
    std::string event_slug;
    std::string event_title;
    double final_value = 0;
    double initial_value = 0;
    std::string kind;  // the server's own word, kept as sent
    double pnl = 0;
    std::string position_id;
    std::string profile_image;
    std::int64_t resolved_at = 0;
    std::string user_id;
    std::string user_name;
    std::uint32_t win_rank = 0;
};

}  // namespace tessivar_data::v2::types::boards

namespace tessivar_core::json {
// clang-format off
template <>
inline constexpr auto record_fields<tessivar_data::v2::types::boards::LeaderboardEntry> = [] {
    using R = tessivar_data::v2::types::boards::LeaderboardEntry;
    return fields("LeaderboardEntry",
        field("pnl", &R::pnl),
        field("profile_image", &R::profile_image),
        field("rank", &R::rank),
        field("user_id", &R::user_id),
        field("user_name", &R::user_name),
        field("verified", &R::verified),
        field("volume", &R::volume),
        field("x_username", &R::x_username));
}();

template <>
inline constexpr auto record_fields<tessivar_data::v2::types::boards::LeaderboardUserEntry> = [] {
    using R = tessivar_data::v2::types::boards::LeaderboardUserEntry;
    return fields("LeaderboardUserEntry",
        field("pnl", &R::pnl),
        field("profile_image", &R::profile_image),
        field("rank_pnl", &R::rank_pnl),
        field("rank_volume", &R::rank_volume),
        field("user_id", &R::user_id),
        field("user_name", &R::user_name),
        field("verified", &R::verified),
        field("volume", &R::volume),
        field("x_username", &R::x_username));
}();

template <>
inline constexpr auto record_fields<tessivar_data::v2::types::boards::BuilderStanding> = [] {
    using R = tessivar_data::v2::types::boards::BuilderStanding;
    return fields("BuilderStanding",
        field("active_users", &R::active_users),
        field("builder_code", &R::builder_code),
        field("builder_name", &R::builder_name),
        field("profile_image", &R::profile_image),
        field("rank", &R::rank),
        field("verified", &R::verified),
        field("volume", &R::volume));
}();

template <>
inline constexpr auto record_fields<tessivar_data::v2::types::boards::BuilderVolumePoint> = [] {
    using R = tessivar_data::v2::types::boards::BuilderVolumePoint;
    return fields("BuilderVolumePoint",
        field("active_users", &R::active_users),
        field("builder_code", &R::builder_code),
        field("builder_name", &R::builder_name),
        field("date", &R::date),
        field("profile_image", &R::profile_image),
        field("rank", &R::rank),
        field("verified", &R::verified),
        field("volume", &R::volume));
}();

template <>
inline constexpr auto record_fields<tessivar_data::v2::types::boards::BiggestWinner> = [] {
    using R = tessivar_data::v2::types::boards::BiggestWinner;
    return fields("BiggestWinner",
        field("condition_id", &R::condition_id),
        field("event_id", &R::event_id),
        field("event_slug", &R::event_slug),
        field("event_title", &R::event_title),
        field("final_value", &R::final_value),
        field("initial_value", &R::initial_value),
        field("kind", &R::kind),
        field("pnl", &R::pnl),
        field("position_id", &R::position_id),
        field("profile_image", &R::profile_image),
        field("resolved_at", &R::resolved_at),
        field("user_id", &R::user_id),
        field("user_name", &R::user_name),
        field("win_rank", &R::win_rank));
}();
// clang-format on
}  // namespace tessivar_core::json
