// DataApiLiveVolume and DataApiLiveVolumeSync: the live volume of one event.
#include "clients/data/classes.hpp"

namespace tessivar_py::clients::data {
namespace {

using namespace frame;
using tessivar_data::api::live_volume::LiveVolumeApi;

// Each call opens the live-volume route set from the shared native client.
constexpr auto route = data_routes([](const DataHandle& ns) { return ns.client->live_volume(); });

// get takes the event id positionally as an unsigned 64-bit value.
constexpr auto live_volume_methods =
    methods<DataHandle>(route("get", &LiveVolumeApi::get, positional<arg::U64>("event_id")));

}  // namespace

// Both classes are built from the one table above.
constinit ClassPair<DataHandle> live_volume_classes{"DataApiLiveVolume", "DataApiLiveVolumeSync",
                                                    pair_spec<live_volume_methods>()};

}  // namespace tessivar_py::clients::data
