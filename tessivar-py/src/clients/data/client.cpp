// DataApi and DataApiSync: the entry classes, each building one native client.
#include <memory>
#include <string>

#include "clients/data/classes.hpp"
#include "clients/data_v2/classes.hpp"
#include "frame/host_settings.hpp"

namespace tessivar_py::clients::data {
namespace {

using namespace frame;

// The two other hosts, the retry settings and the in-flight limit always keep their
// defaults.
constexpr auto data_constructor =
    host_constructor<DataHandle, tessivar_data::client::DataApiBuilder>();

// A namespace object holds another handle of the client object's native client.
constexpr auto same_client = [](const DataHandle& ns) { return ns; };

constexpr auto data_methods = methods<DataHandle>(
    immediate("user", params(positional<arg::Text>("address")),
              [](Form form, const DataHandle& ns, std::string address) {
                  return user_classes.make(form, DataUserHandle{ns.client, std::move(address)});
              }),
    accessor("trades", &trades_classes, same_client),
    accessor("holders", &holders_classes, same_client),
    accessor("open_interest", &open_interest_classes, same_client),
    accessor("live_volume", &live_volume_classes, same_client),
    accessor("leaderboard", &leaderboard_classes, same_client),
    accessor("builders", &builders_classes, same_client),
    accessor("health", &health_classes, same_client),
    // A route set of its own on a new clone of the data-host client: it keeps the pool,
    // permits and limiter alive, not the client object.
    accessor(
        "v2", &data_v2::route_classes,
        [](const DataHandle& ns) { return data_v2::route_set(*ns.client); },
        "The Data API v2 routes, sharing this client's connection pool and rate limiter."));

}  // namespace

constinit ClassPair<DataHandle> client_classes{"DataApi", "DataApiSync",
                                               pair_spec<data_methods, data_constructor>()};

}  // namespace tessivar_py::clients::data
