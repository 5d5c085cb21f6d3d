// GammaHealth and GammaHealthSync: the latency of one probe of /status, in seconds.
#include "clients/gamma/namespaces.hpp"

namespace tessivar_py::clients::gamma {
namespace {

using namespace frame;
using tessivar_gamma::api::health::Health;

constexpr auto route = gamma_routes([](const GammaNs& ns) { return ns.client->health(); });

constexpr auto health_methods = methods<GammaNs>(route("ping", &Health::ping));

}  // namespace

constinit ClassPair<GammaNs> health{"GammaHealth", "GammaHealthSync", pair_spec<health_methods>()};

}  // namespace tessivar_py::clients::gamma
