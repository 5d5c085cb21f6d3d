/*
 * Registers the Python classes of the Data API v2 market records, each through all_properties
 * under the record's type name. LiveVolume and OpenInterest reuse the Python names of the v1
 * classes in data/market.hpp.
 */
#pragma once

#include "frame/record.hpp"
#include "tessivar_data/v2/types/markets.hpp"

// The classes of the Data API v2 market records.
namespace tessivar_py::frame {
template <>
inline constexpr auto record_class<tessivar_data::v2::types::markets::MetaHolder> =
    all_properties("MetaHolder");
template <>
inline constexpr auto record_class<tessivar_data::v2::types::markets::LiveVolume> =
    all_properties("LiveVolume");
template <>
inline constexpr auto record_class<tessivar_data::v2::types::markets::OpenInterest> =
    all_properties("OpenInterest");
template <>
inline constexpr auto record_class<tessivar_data::v2::types::markets::PricePoint> =
    all_properties("PricePoint");
template <>
inline constexpr auto record_class<tessivar_data::v2::types::markets::Resolution> =
    all_properties("Resolution");
}  // namespace tessivar_py::frame
