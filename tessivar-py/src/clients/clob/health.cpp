// The CLOB health namespace, awaitable (ClobHealth) and blocking (ClobHealthSync),
// from one method table.
#include "clients/clob/classes.hpp"

namespace tessivar_py::clients::clob {
namespace {

using namespace frame;
using tessivar_clob::api::health::Health;

constexpr auto route = clob_routes([](const ClobHandle& clob) { return clob->health(); });

// `ping` gives the latency in seconds.
constexpr auto health_methods =
    methods<ClobHandle>(route("ping", &Health::ping), route("server_time", &Health::server_time));

}  // namespace

constinit ClassPair<ClobHandle> health_classes{"ClobHealth", "ClobHealthSync",
                                               pair_spec<health_methods>()};

}  // namespace tessivar_py::clients::clob
