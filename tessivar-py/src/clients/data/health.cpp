// DataApiHealth and DataApiHealthSync: the latency of one probe of the data host, in
// seconds.
#include "clients/data/classes.hpp"

namespace tessivar_py::clients::data {
namespace {

using namespace frame;
using tessivar_data::api::health::Health;

constexpr auto route = data_routes([](const DataHandle& ns) { return ns.client->health(); });

constexpr auto health_methods = methods<DataHandle>(route("ping", &Health::ping));

}  // namespace

constinit ClassPair<DataHandle> health_classes{"DataApiHealth", "DataApiHealthSync",
                                               pair_spec<health_methods>()};

}  // namespace tessivar_py::clients::data
