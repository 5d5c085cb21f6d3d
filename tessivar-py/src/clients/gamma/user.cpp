// GammaUser and GammaUserSync: public profiles.
#include "clients/gamma/classes.hpp"

namespace tessivar_py::clients::gamma {
namespace {

using namespace frame;
using tessivar_gamma::api::user::User;

constexpr auto route = gamma_routes([](const GammaHandle& ns) { return ns.client->user(); });

// The address travels in the query, not the path.
constexpr auto user_methods =
    methods<GammaHandle>(route("get", &User::get, positional<arg::Text>("address")));

}  // namespace

constinit ClassPair<GammaHandle> user{"GammaUser", "GammaUserSync", pair_spec<user_methods>()};

}  // namespace tessivar_py::clients::gamma
