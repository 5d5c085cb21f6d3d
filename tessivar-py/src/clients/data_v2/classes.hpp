#pragma once
#include <memory>

#include "frame/class_pair.hpp"

namespace tessivar_data::client {
class DataApi;  // tessivar_data/client.hpp
}
namespace tessivar_data::v2 {
class DataV2;  // tessivar_data/v2/client.hpp
}

// The Data API v2 route classes, `v2.DataV2` and `DataV2Sync`, made only by the `v2`
// accessor of a Data API client object. Each object holds one route set on a clone of
// that client's data-host client, so its requests share the client's pool, permits
// and rate limiter. Declared without the v2 routes, so that the v1 bindings that hand
// the classes out do not depend on them.
namespace tessivar_py::clients::data_v2 {

struct DataV2Handle {
    std::shared_ptr<const tessivar_data::v2::DataV2> routes;
};

// A new route set of `api`, on a new clone of its data-host client.
DataV2Handle route_set(const tessivar_data::client::DataApi& api);

extern frame::ClassPair<DataV2Handle> route_classes;  // DataV2, DataV2Sync

}  // namespace tessivar_py::clients::data_v2
