// Gamma and GammaSync: the entry classes, each building one native client.
#include "clients/gamma/classes.hpp"
#include "frame/host_settings.hpp"

namespace tessivar_py::clients::gamma {
namespace {

using namespace frame;
using tessivar_gamma::client::GammaBuilder;

constexpr auto gamma_constructor = host_constructor<GammaHandle, GammaBuilder>();

// A namespace object holds another handle of the client object's native client.
constexpr auto same_client = [](const GammaHandle& ns) { return ns; };

constexpr auto gamma_methods = methods<GammaHandle>(
    accessor("markets", &markets, same_client), accessor("events", &events, same_client),
    accessor("series", &series, same_client), accessor("tags", &tags, same_client),
    accessor("comments", &comments, same_client), accessor("sports", &sports, same_client),
    accessor("search", &search, same_client), accessor("user", &user, same_client),
    accessor("health", &health, same_client));

}  // namespace

constinit ClassPair<GammaHandle> gamma{"Gamma", "GammaSync",
                                       pair_spec<gamma_methods, gamma_constructor>()};

}  // namespace tessivar_py::clients::gamma
