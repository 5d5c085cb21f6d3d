// GammaSports and GammaSportsSync.
#include "clients/gamma/classes.hpp"

namespace tessivar_py::clients::gamma {
namespace {

using namespace frame;
using namespace tessivar_gamma::api::sports;

// The lambda picks the sports API off the namespace object's client.
constexpr auto route = gamma_routes([](const GammaHandle& ns) { return ns.client->sports(); });

// "list" and "market_types" take no arguments at all. The TextList filters of list_teams want a
// sequence, so league="x" is refused because it is a str, while league=["x"] passes.
constexpr auto sports_methods = methods<GammaHandle>(
    route("list", &Sports::list),
    // The answer, whatever its shape, becomes plain Python data when it is delivered.
    route("market_types", &Sports::market_types),
    route("list_teams", &Sports::list_teams, keyword<arg::U32>("limit", &ListTeams::limit),
          keyword<arg::U32>("offset", &ListTeams::offset),
          keyword<arg::Text>("order", &ListTeams::order),
          keyword<arg::BoolOnly>("ascending", &ListTeams::ascending),
          keyword<arg::TextList>("league", &ListTeams::league),
          keyword<arg::TextList>("name", &ListTeams::name),
          keyword<arg::TextList>("abbreviation", &ListTeams::abbreviation)));

}  // namespace

// constinit: built at compile time, with no dynamic initialisation whose order could matter.
constinit ClassPair<GammaHandle> sports{"GammaSports", "GammaSportsSync",
                                        pair_spec<sports_methods>()};

}  // namespace tessivar_py::clients::gamma
