/*
 * Registers the Python classes of the Data API v2 board records. Each one uses all_properties, so
 * no member is listed, left out or keyed by hand.
 */
#pragma once

#include "frame/record.hpp"
#include "tessivar_data/v2/types/boards.hpp"

// The classes of the Data API v2 board records.
namespace tessivar_py::frame {
// As in every specialization in this file, the Python name is the record's own type name.
template <>
inline constexpr auto record_class<tessivar_data::v2::types::boards::BiggestWinner> =
    all_properties("BiggestWinner");
template <>
inline constexpr auto record_class<tessivar_data::v2::types::boards::BuilderStanding> =
    all_properties("BuilderStanding");
template <>
inline constexpr auto record_class<tessivar_data::v2::types::boards::BuilderVolumePoint> =
    all_properties("BuilderVolumePoint");
template <>
inline constexpr auto record_class<tessivar_data::v2::types::boards::LeaderboardEntry> =
    all_properties("LeaderboardEntry");
template <>
inline constexpr auto record_class<tessivar_data::v2::types::boards::LeaderboardUserEntry> =
    all_properties("LeaderboardUserEntry");
}  // namespace tessivar_py::frame
