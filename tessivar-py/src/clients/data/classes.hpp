#pragma once
#include <memory>
#include <string>

#include "clients/data/errors.hpp"
#include "frame/class_pair.hpp"
#include "frame/record.hpp"
#include "frame/route.hpp"
#include "tessivar_data/client.hpp"
#include "types/data/records.hpp"

// The Data API client classes: `DataApi`/`DataApiSync` and the eight namespace pairs
// they hand out. Every object holds one handle of the same native client, so all
// requests reached from one client object share its pool, limiter and permits; each
// request clones the data-host client when it runs.
namespace tessivar_py::clients::data {

struct DataHandle {
    std::shared_ptr<const tessivar_data::client::DataApi> client;
};

// A wallet's namespace: the handle and the address, as given.
struct DataUserHandle {
    std::shared_ptr<const tessivar_data::client::DataApi> client;
    std::string address;
};

extern frame::ClassPair<DataHandle> client_classes;         // DataApi, DataApiSync
extern frame::ClassPair<DataUserHandle> user_classes;       // DataApiUser, …Sync
extern frame::ClassPair<DataHandle> trades_classes;         // DataApiTrades, …Sync
extern frame::ClassPair<DataHandle> holders_classes;        // DataApiHolders, …Sync
extern frame::ClassPair<DataHandle> open_interest_classes;  // DataApiOpenInterest, …Sync
extern frame::ClassPair<DataHandle> live_volume_classes;    // DataApiLiveVolume, …Sync
extern frame::ClassPair<DataHandle> leaderboard_classes;    // DataApiLeaderboard, …Sync
extern frame::ClassPair<DataHandle> builders_classes;       // DataApiBuilders, …Sync
extern frame::ClassPair<DataHandle> health_classes;         // DataApiHealth, …Sync

// The rows of a Data API table (see frame/route.hpp): each starts its request on the
// route set `open` takes from the client, and decoded records become record objects.
template <class Open>
constexpr auto data_routes(Open open) {
    return frame::routes(open, frame::as_python_records);
}

}  // namespace tessivar_py::clients::data
