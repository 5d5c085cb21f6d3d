// GammaHealth and GammaHealthSync: the latency of one probe of /status, in seconds.
#include "clients/gamma/classes.hpp"

namespace tessivar_py::clients::gamma {
namespace {

using namespace frame;
using tessivar_gamma::api::health::Health;

constexpr auto route = gamma_routes([](const GammaHandle& ns) { return ns.client->health(); });

constexpr auto health_methods = methods<GammaHandle>(route("ping", &Health::ping));

}  // namespace

constinit ClassPair<GammaHandle> health{"GammaHealth", "GammaHealthSync",
                                        pair_spec<health_methods>()};

}  // namespace tessivar_py::clients::gamma
