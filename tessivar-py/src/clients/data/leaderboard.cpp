// DataApiLeaderboard and DataApiLeaderboardSync: the trader leaderboard.
#include "clients/data/classes.hpp"
#include "clients/data/options.hpp"

namespace tessivar_py::clients::data {
namespace {

using namespace frame;
using namespace tessivar_data::api::leaderboard;

constexpr auto route = data_routes([](const DataHandle& ns) { return ns.client->leaderboard(); });

// The option texts are parsed in the task, each just before its pair: a refused text
// surfaces where a failed request would, and nothing is sent then.
constexpr auto leaderboard_methods = methods<DataHandle>(route(
    "get", &LeaderboardApi::get,
    keyword<arg::Text>("category", &GetLeaderboard::category).in_task(parse_leaderboard_category),
    keyword<arg::Text>("time_period", &GetLeaderboard::time_period).in_task(parse_time_period),
    keyword<arg::Text>("order_by", &GetLeaderboard::order_by).in_task(parse_leaderboard_order_by),
    keyword<arg::U32>("limit", &GetLeaderboard::limit),
    keyword<arg::U32>("offset", &GetLeaderboard::offset),
    keyword<arg::Text>("user", &GetLeaderboard::user),
    keyword<arg::Text>("user_name", &GetLeaderboard::user_name)));

}  // namespace

constinit ClassPair<DataHandle> leaderboard_classes{"DataApiLeaderboard", "DataApiLeaderboardSync",
                                                    pair_spec<leaderboard_methods>()};

}  // namespace tessivar_py::clients::data
