// The Data API v2 route table: one row per route, in the classes' method order. A paged
// row gives the route's page method and its `iter_` walk.
#include <optional>
#include <string>
#include <vector>

#include "clients/data_v2/checks.hpp"
#include "clients/data_v2/classes.hpp"

namespace tessivar_py::clients::data_v2 {
namespace {

using namespace frame;
using tessivar_data::v2::DataV2;
namespace common = tessivar_data::v2::types::common;
namespace feeds = tessivar_data::v2::api::feeds;
namespace wallet = tessivar_data::v2::api::wallet;

constexpr auto route = v2_routes;

// A positions request starts from its anchor, checked before any other argument.
Outcome<wallet::ListPositions> anchored_positions(
    const DataV2& v2, std::optional<std::string> user,
    std::optional<std::vector<std::string>> conditions) {
    auto anchor = position_anchor(std::move(user), std::move(conditions));
    if (!anchor) return std::unexpected(std::move(anchor.error()));
    return v2.positions(std::move(*anchor));
}

// clang-format off
constexpr auto v2_methods = methods<V2Ns>(
    route("approvals",
          docstring("`GET /v2/approvals`: a wallet's Polygon token and operator approvals."),
          &DataV2::approvals,
          positional<arg::Text>("user")),
    route("user_pnl",
          docstring("`GET /v2/user-pnl`: a wallet's cumulative PnL series. Not the same series "
                    "as `data.pnl()`."),
          &DataV2::user_pnl,
          positional<arg::Text>("user"),
          keyword<arg::Text>("interval", &wallet::GetUserPnl::interval)
              .at_call(choice<common::PnlInterval>("interval")),
          keyword<arg::Text>("fidelity", &wallet::GetUserPnl::fidelity)
              .at_call(choice<common::PnlFidelity>("fidelity"))),
    route("user_volume",
          docstring("`GET /v2/user-volume`: a wallet's traded volume over a whole-day window."),
          &DataV2::user_volume,
          positional<arg::Text>("user"),
          keyword<arg::I64>("start", &wallet::GetUserVolume::start),
          keyword<arg::I64>("end", &wallet::GetUserVolume::end)),
    route("value",
          docstring("`GET /v2/value`: a wallet's portfolio value in USDC."),
          &DataV2::value,
          positional<arg::Text>("user"),
          keyword<arg::TextList>("conditions", &wallet::GetValue::conditions)),
    route("status",
          docstring("`GET /v2/status`: how fresh the served data is. This is not a liveness "
                    "check."),
          &DataV2::status),
    route("user_stats",
          docstring("`GET /v2/user-stats`: a wallet's profile card, or None for a wallet the API "
                    "does not know."),
          &DataV2::user_stats,
          positional<arg::Text>("user")),
    route.paged<"positions">(
          docstring("`GET /v2/positions`: positions for a wallet (`user`), one market "
                    "(`conditions` of one id), or a wallet in some markets (both)."),
          anchored_positions,
          keyword<arg::Text>("user"),
          keyword<arg::TextList>("conditions"),
          keyword<arg::Text>("status", &wallet::ListPositions::status)
              .at_call(lenient<common::PositionStatus>),
          keyword<arg::TextList>("event_ids", &wallet::ListPositions::event_ids),
          keyword<arg::Text>("title", &wallet::ListPositions::title),
          keyword<arg::Text>("filter_type", &wallet::ListPositions::filter_type)
              .at_call(choice<common::FilterType>("filter_type")),
          keyword<arg::F64>("filter_amount", &wallet::ListPositions::filter_amount),
          keyword<arg::Bool>("include_archived", &wallet::ListPositions::include_archived),
          keyword<arg::Text>("sort_by", &wallet::ListPositions::sort_by)
              .at_call(choice<common::PositionSortBy>("sort_by")),
          keyword<arg::Text>("sort_direction", &wallet::ListPositions::sort_direction)
              .at_call(direction),
          keyword<arg::I64>("start", &wallet::ListPositions::start),
          keyword<arg::I64>("end", &wallet::ListPositions::end),
          keyword<arg::U32>("limit", &wallet::ListPositions::limit),
          keyword<arg::Text>("cursor", &wallet::ListPositions::cursor)),
    route.paged<"combo_positions">(
          docstring("`GET /v2/positions/combos`: a wallet's combo positions."),
          &DataV2::combo_positions,
          positional<arg::Text>("user"),
          keyword<arg::TextList>("conditions", &wallet::ListComboPositions::conditions),
          keyword<arg::TextList>("statuses", &wallet::ListComboPositions::statuses)
              .at_call(choices<common::ComboPositionStatus>("statuses")),
          keyword<arg::Text>("sort_by", &wallet::ListComboPositions::sort_by)
              .at_call(choice<common::ComboPositionSortBy>("sort_by")),
          keyword<arg::Text>("sort_direction", &wallet::ListComboPositions::sort_direction)
              .at_call(direction),
          keyword<arg::I64>("updated_after", &wallet::ListComboPositions::updated_after),
          keyword<arg::I64>("updated_before", &wallet::ListComboPositions::updated_before),
          keyword<arg::U32>("limit", &wallet::ListComboPositions::limit),
          keyword<arg::Text>("cursor", &wallet::ListComboPositions::cursor)),
    route.paged<"activity">(
          docstring("`GET /v2/activity`: a wallet's activity feed."),
          &DataV2::activity,
          positional<arg::Text>("user"),
          keyword<arg::TextList>("types", &feeds::ListActivity::types)
              .at_call(lenient<common::ActivityType>),
          keyword<arg::TextList>("conditions", &feeds::ListActivity::conditions),
          keyword<arg::TextList>("event_ids", &feeds::ListActivity::event_ids),
          keyword<arg::Text>("side", &feeds::ListActivity::side)
              .at_call(lenient<common::TradeSide>),
          keyword<arg::I64>("start", &feeds::ListActivity::start),
          keyword<arg::I64>("end", &feeds::ListActivity::end),
          keyword<arg::Text>("sort_by", &feeds::ListActivity::sort_by)
              .at_call(choice<common::ActivitySortBy>("sort_by")),
          keyword<arg::Text>("sort_direction", &feeds::ListActivity::sort_direction)
              .at_call(direction),
          keyword<arg::Bool>("exclude_deposits_withdrawals",
                             &feeds::ListActivity::exclude_deposits_withdrawals),
          keyword<arg::U32>("limit", &feeds::ListActivity::limit),
          keyword<arg::Text>("cursor", &feeds::ListActivity::cursor)));
// clang-format on

std::string class_doc(const char* name) {
    return std::string(name) == "DataV2"
               ? "Async Data API v2 routes. Obtain with `DataApi().v2()`."
               : "Sync Data API v2 routes. Obtain with `DataApiSync().v2()`.";
}

}  // namespace

constinit ClassPair<V2Ns> route_classes{"DataV2", "DataV2Sync", pair_spec<v2_methods>(class_doc)};

}  // namespace tessivar_py::clients::data_v2
