// GammaHealth and GammaHealthSync: the latency of one probe of /status.
#include "clients/gamma/namespaces.hpp"

namespace tessivar_py::clients::gamma {
namespace {

using namespace frame;

Task<double> ping(GammaNs ns) {
    const auto probe = ns.client->health();
    auto elapsed = co_await probe.ping();
    if (!elapsed) co_return std::unexpected(errors::exception_of(elapsed.error()));
    // Whole seconds plus the nanosecond part, each as a float, as both forms give it.
    const auto nanos = elapsed->count();
    co_return static_cast<double>(nanos / 1'000'000'000) +
        static_cast<double>(nanos % 1'000'000'000) / 1e9;
}

constexpr auto health_methods = methods<GammaNs>(request("ping", params(), ping));

}  // namespace

constinit ClassPair<GammaNs> health{"GammaHealth", "GammaHealthSync", pair_spec<health_methods>()};

}  // namespace tessivar_py::clients::gamma
