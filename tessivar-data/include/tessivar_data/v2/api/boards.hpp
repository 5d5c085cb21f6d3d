#pragma once
#include <optional>
#include <vector>

#include "tessivar_data/v2/api/filters.hpp"
#include "tessivar_data/v2/api/route.hpp"
#include "tessivar_data/v2/api/start.hpp"
#include "tessivar_data/v2/types/boards.hpp"

// The boards of the Data API v2. Filters are listed in the order the bindings apply them.
namespace tessivar_data::v2::api::boards {

namespace f = filters;
namespace records = types::boards;

// GET /v2/leaderboard: the trader board.
using ListLeaderboard = PagedRoute<"/v2/leaderboard", records::LeaderboardEntry, start::Unkeyed,
                                   f::Period, f::Category, f::Board, f::Limit>;

// GET /v2/leaderboard with "user": one wallet's standing; none when it is not ranked.
using GetLeaderboardUser =
    EnvelopedRoute<"/v2/leaderboard", std::optional<records::LeaderboardUserEntry>,
                   start::Text<"user">, f::Period, f::Category>;

// GET /v2/builders/leaderboard: the builders board.
using ListBuildersLeaderboard = PagedRoute<"/v2/builders/leaderboard", records::BuilderStanding,
                                           start::Unkeyed, f::Period, f::Limit>;

// GET /v2/builders/volume: the builders' volume over time; its window is a board period
// sent as "interval".
using GetBuilderVolume =
    EnvelopedRoute<"/v2/builders/volume", std::vector<records::BuilderVolumePoint>, start::Unkeyed,
                   f::Interval<f::common::TimePeriod>, f::Limit>;

// GET /v2/biggest-winners: the largest winning positions.
using ListBiggestWinners = PagedRoute<"/v2/biggest-winners", records::BiggestWinner, start::Unkeyed,
                                      f::Period, f::Category, f::Limit>;

}  // namespace tessivar_data::v2::api::boards
