// DataApiOpenInterest and DataApiOpenInterestSync: the open interest of markets.
#include "clients/data/classes.hpp"

namespace tessivar_py::clients::data {
namespace {

using namespace frame;
using namespace tessivar_data::api::open_interest;

// Each call opens the open-interest route set from the shared native client.
constexpr auto route = data_routes([](const DataHandle& ns) { return ns.client->open_interest(); });

// market is a keyword list here, not positional as in the holders list, and fills
// GetOpenInterest::market.
constexpr auto open_interest_methods = methods<DataHandle>(route(
    "get", &OpenInterestApi::get, keyword<arg::TextList>("market", &GetOpenInterest::market)));

}  // namespace

// The awaitable and blocking classes share this table.
constinit ClassPair<DataHandle> open_interest_classes{
    "DataApiOpenInterest", "DataApiOpenInterestSync", pair_spec<open_interest_methods>()};

}  // namespace tessivar_py::clients::data
