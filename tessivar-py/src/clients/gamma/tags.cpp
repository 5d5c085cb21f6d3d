// GammaTags and GammaTagsSync.
#include "clients/gamma/classes.hpp"

namespace tessivar_py::clients::gamma {
namespace {

using namespace frame;
using namespace tessivar_gamma::api::tags;

// The lambda picks the tags API off the namespace object's client.
constexpr auto route = gamma_routes([](const GammaHandle& ns) { return ns.client->tags(); });

// get_related and get_related_by_slug share the RelatedTags options, so both offer omit_empty and
// status. The flags are BoolOnly, refusing 0, 1 and NumPy booleans. The lookups take id or slug as
// their one required argument.
constexpr auto tags_methods = methods<GammaHandle>(
    route("list", &Tags::list, keyword<arg::U32>("limit", &ListTags::limit),
          keyword<arg::U32>("offset", &ListTags::offset),
          keyword<arg::Text>("order", &ListTags::order),
          keyword<arg::BoolOnly>("ascending", &ListTags::ascending),
          keyword<arg::BoolOnly>("include_template", &ListTags::include_template),
          keyword<arg::BoolOnly>("is_carousel", &ListTags::is_carousel)),
    route("get", &Tags::get, positional<arg::Text>("id")),
    route("get_by_slug", &Tags::get_by_slug, positional<arg::Text>("slug")),
    route("get_related", &Tags::get_related, positional<arg::Text>("id"),
          keyword<arg::BoolOnly>("omit_empty", &RelatedTags::omit_empty),
          keyword<arg::Text>("status", &RelatedTags::status)),
    route("get_related_by_slug", &Tags::get_related_by_slug, positional<arg::Text>("slug"),
          keyword<arg::BoolOnly>("omit_empty", &RelatedTags::omit_empty),
          keyword<arg::Text>("status", &RelatedTags::status)));

}  // namespace

// constinit: constant-initialised before any dynamic initialiser runs, so no other file's start-up
// can see the pair unbuilt.
constinit ClassPair<GammaHandle> tags{"GammaTags", "GammaTagsSync", pair_spec<tags_methods>()};

}  // namespace tessivar_py::clients::gamma
