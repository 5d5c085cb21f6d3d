// DataApiBuilders and DataApiBuildersSync: the builder leaderboard and the builders'
// volume.
#include "clients/data/classes.hpp"
#include "clients/data/options.hpp"

namespace tessivar_py::clients::data {
namespace {

using namespace frame;
using namespace tessivar_data::api::builders;

constexpr auto route = data_routes([](const DataHandle& ns) { return ns.client->builders(); });

// The period is parsed in the task, as the trader leaderboard's options are.
constexpr auto builders_methods =
    methods<DataHandle>(route("leaderboard", &BuildersApi::leaderboard,
                              keyword<arg::Text>("time_period", &GetBuilderLeaderboard::time_period)
                                  .in_task(parse_time_period),
                              keyword<arg::U32>("limit", &GetBuilderLeaderboard::limit),
                              keyword<arg::U32>("offset", &GetBuilderLeaderboard::offset)),
                        route("volume", &BuildersApi::volume,
                              keyword<arg::Text>("time_period", &GetBuilderVolume::time_period)
                                  .in_task(parse_time_period)));

}  // namespace

constinit ClassPair<DataHandle> builders_classes{"DataApiBuilders", "DataApiBuildersSync",
                                                 pair_spec<builders_methods>()};

}  // namespace tessivar_py::clients::data
