// GammaSearch and GammaSearchSync: the public search.
#include "clients/gamma/classes.hpp"

namespace tessivar_py::clients::gamma {
namespace {

using namespace frame;
using namespace tessivar_gamma::api::search;

// The lambda picks the search API off the namespace object's client, and route binds each entry
// below to a member of that API under the given method name. Each keyword gives its Python name,
// the arg kind that converts it and the PublicSearch field it fills; keep_closed_markets takes an
// int, not a bool.
constexpr auto route = gamma_routes([](const GammaHandle& ns) { return ns.client->search(); });

// "q" goes first; the options follow in parameter order.
constexpr auto search_methods = methods<GammaHandle>(
    route("public_search", &Search::public_search, positional<arg::Text>("query"),
          keyword<arg::U32>("limit_per_type", &PublicSearch::limit_per_type),
          keyword<arg::U32>("page", &PublicSearch::page),
          keyword<arg::BoolOnly>("cache", &PublicSearch::cache),
          keyword<arg::Text>("events_status", &PublicSearch::events_status),
          keyword<arg::I64List>("events_tag", &PublicSearch::events_tag),
          keyword<arg::I32>("keep_closed_markets", &PublicSearch::keep_closed_markets),
          keyword<arg::Text>("sort", &PublicSearch::sort),
          keyword<arg::BoolOnly>("search_tags", &PublicSearch::search_tags),
          keyword<arg::BoolOnly>("search_profiles", &PublicSearch::search_profiles)));

}  // namespace

// constinit demands constant initialisation, so the pair is ready before any dynamic initialiser
// in any file runs.
constinit ClassPair<GammaHandle> search{"GammaSearch", "GammaSearchSync",
                                        pair_spec<search_methods>()};

}  // namespace tessivar_py::clients::gamma
