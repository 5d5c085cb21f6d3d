// DataApiUser and DataApiUserSync: the routes of one wallet. Every option text is
// parsed by the call itself, before an awaitable exists or the blocking wait starts.
#include "clients/data/classes.hpp"
#include "clients/data/options.hpp"

namespace tessivar_py::clients::data {
namespace {

using namespace frame;
using namespace tessivar_data::api::users;

// The lambda runs on each call. It asks the handle's client for the user routes of the address the
// handle holds, so every method below is scoped to that one wallet.
constexpr auto route =
    data_routes([](const DataUserHandle& ns) { return ns.client->user(ns.address); });

// Each keyword names a Python keyword, its argument kind and the request field it fills. The
// at_call parsers turn option texts into enumerations while the call is being made, so a refused
// sort, side, filter type or activity kind raises at once and no request is sent. activity_type is
// a list checked through parse_activity_types, so one bad item refuses the whole call. The same
// parse_trade_side and parse_sort_direction checks appear on several routes, so a change to one of
// them affects trades, activity and the position listings together. The traded route takes no
// keywords.
constexpr auto user_methods = methods<DataUserHandle>(
    route("list_positions", &UserApi::list_positions,
          keyword<arg::TextList>("market", &ListPositions::market),
          keyword<arg::TextList>("event_id", &ListPositions::event_id),
          keyword<arg::F64>("size_threshold", &ListPositions::size_threshold),
          keyword<arg::Bool>("redeemable", &ListPositions::redeemable),
          keyword<arg::Bool>("mergeable", &ListPositions::mergeable),
          keyword<arg::U32>("limit", &ListPositions::limit),
          keyword<arg::U32>("offset", &ListPositions::offset),
          keyword<arg::Text>("sort_by", &ListPositions::sort_by).at_call(parse_position_sort_by),
          keyword<arg::Text>("sort_direction", &ListPositions::sort_direction)
              .at_call(parse_sort_direction),
          keyword<arg::Text>("title", &ListPositions::title)),
    route("positions_value", &UserApi::positions_value,
          keyword<arg::TextList>("market", &GetPositionValue::market)),
    route("closed_positions", &UserApi::closed_positions,
          keyword<arg::TextList>("market", &ListClosedPositions::market),
          keyword<arg::TextList>("event_id", &ListClosedPositions::event_id),
          keyword<arg::Text>("title", &ListClosedPositions::title),
          keyword<arg::U32>("limit", &ListClosedPositions::limit),
          keyword<arg::U32>("offset", &ListClosedPositions::offset),
          keyword<arg::Text>("sort_by", &ListClosedPositions::sort_by)
              .at_call(parse_closed_position_sort_by),
          keyword<arg::Text>("sort_direction", &ListClosedPositions::sort_direction)
              .at_call(parse_sort_direction)),
    route("traded", &UserApi::traded),
    route("trades", &UserApi::trades, keyword<arg::TextList>("market", &ListUserTrades::market),
          keyword<arg::TextList>("event_id", &ListUserTrades::event_id),
          keyword<arg::Text>("side", &ListUserTrades::side).at_call(parse_trade_side),
          keyword<arg::Bool>("taker_only", &ListUserTrades::taker_only),
          keyword<arg::Text>("filter_type", &ListUserTrades::filter_type)
              .at_call(parse_trade_filter_type),
          keyword<arg::F64>("filter_amount", &ListUserTrades::filter_amount),
          keyword<arg::U32>("limit", &ListUserTrades::limit),
          keyword<arg::U32>("offset", &ListUserTrades::offset)),
    route("activity", &UserApi::activity, keyword<arg::TextList>("market", &ListActivity::market),
          keyword<arg::TextList>("event_id", &ListActivity::event_id),
          keyword<arg::TextList>("activity_type", &ListActivity::activity_type)
              .at_call(parse_activity_types),
          keyword<arg::Text>("side", &ListActivity::side).at_call(parse_trade_side),
          keyword<arg::I64>("start", &ListActivity::start),
          keyword<arg::I64>("end", &ListActivity::end),
          keyword<arg::U32>("limit", &ListActivity::limit),
          keyword<arg::U32>("offset", &ListActivity::offset),
          keyword<arg::Text>("sort_by", &ListActivity::sort_by).at_call(parse_activity_sort_by),
          keyword<arg::Text>("sort_direction", &ListActivity::sort_direction)
              .at_call(parse_sort_direction)));

}  // namespace

// Pairs the awaitable class name and the blocking one with the one spec built from user_methods,
// so both classes offer the same methods and keywords.
constinit ClassPair<DataUserHandle> user_classes{"DataApiUser", "DataApiUserSync",
                                                 pair_spec<user_methods>()};

}  // namespace tessivar_py::clients::data
