// DataApiHolders and DataApiHoldersSync: the top holders of markets.
#include "clients/data/classes.hpp"

namespace tessivar_py::clients::data {
namespace {

using namespace frame;
using namespace tessivar_data::api::holders;

// Each call opens the holders route set from the shared native client.
constexpr auto route = data_routes([](const DataHandle& ns) { return ns.client->holders(); });

// markets is the one positional list, and limit and min_balance are keywords that fill the
// ListHolders fields of the same names.
constexpr auto holders_methods =
    methods<DataHandle>(route("list", &Holders::list, positional<arg::TextList>("markets"),
                              keyword<arg::U32>("limit", &ListHolders::limit),
                              keyword<arg::U32>("min_balance", &ListHolders::min_balance)));

}  // namespace

// The awaitable and blocking classes share this one table.
constinit ClassPair<DataHandle> holders_classes{"DataApiHolders", "DataApiHoldersSync",
                                                pair_spec<holders_methods>()};

}  // namespace tessivar_py::clients::data
