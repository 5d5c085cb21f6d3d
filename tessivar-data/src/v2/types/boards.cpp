/*
 * Fails the build unless each leaderboard and builder record here declares its members in the byte
 * order of their keys.
 */
#include "tessivar_data/v2/types/boards.hpp"

#include "key_order.hpp"

namespace tessivar_data::v2::types::boards {

static_assert(declared_in_key_order<LeaderboardEntry, LeaderboardUserEntry, BuilderStanding,
                                    BuilderVolumePoint, BiggestWinner>);

}  // namespace tessivar_data::v2::types::boards
