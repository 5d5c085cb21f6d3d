// GammaUser and GammaUserSync: public profiles.
#include <string>

#include "clients/gamma/namespaces.hpp"

namespace tessivar_py::clients::gamma {
namespace {

using namespace frame;

// The address travels in the query, not the path.
Task<RecordValue> get(GammaNs ns, std::string address) {
    auto request = ns.client->user().get(address);
    return send_records(std::move(request));
}

constexpr auto user_methods =
    methods<GammaNs>(request("get", params(positional<arg::Text>("address")), get));

}  // namespace

constinit ClassPair<GammaNs> user{"GammaUser", "GammaUserSync", pair_spec<user_methods>()};

}  // namespace tessivar_py::clients::gamma
