#pragma once

#include "frame/record.hpp"
#include "tessivar_data/v2/types/wallet.hpp"

// The classes of the Data API v2 wallet records: positions and combo positions (the rows
// of their pages), and the answers of the value, profit-and-loss, stats, volume and
// approvals routes.
namespace tessivar_py::frame {
template <>
inline constexpr auto record_class<tessivar_data::v2::types::wallet::Position> =
    all_properties("Position");
template <>
inline constexpr auto record_class<tessivar_data::v2::types::wallet::ComboPosition> =
    all_properties("ComboPosition");
template <>
inline constexpr auto record_class<tessivar_data::v2::types::wallet::UserPnlSeries> =
    all_properties("UserPnlSeries");
template <>
inline constexpr auto record_class<tessivar_data::v2::types::wallet::UserStats> =
    all_properties("UserStats");
template <>
inline constexpr auto record_class<tessivar_data::v2::types::wallet::UserVolume> =
    all_properties("UserVolume");
template <>
inline constexpr auto record_class<tessivar_data::v2::types::wallet::PortfolioValue> =
    all_properties("PortfolioValue");
template <>
inline constexpr auto record_class<tessivar_data::v2::types::wallet::Approvals> =
    all_properties("Approvals");
}  // namespace tessivar_py::frame
