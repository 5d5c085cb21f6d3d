// GammaEvents and GammaEventsSync.
#include "clients/gamma/classes.hpp"

namespace tessivar_py::clients::gamma {
namespace {

using namespace frame;
using namespace tessivar_gamma::api::events;

// Every row starts its request on the events routes of the handle's native client, reached through
// `ns.client`. As `gamma_routes` arranges, a decoded record or list of records comes back as
// record objects.
constexpr auto route = gamma_routes([](const GammaHandle& ns) { return ns.client->events(); });

// Each keyword is bound to the request setter it calls. `list` takes `id` as a list of integers
// and `slug` as a list of texts, while `get`, `tags` and the two count routes take one text id.
// `get` and `get_by_slug` share the `GetEvent` setters for `include_chat` and `include_template`.
constexpr auto events_methods = methods<GammaHandle>(
    route("list", &Events::list, keyword<arg::U32>("limit", &ListEvents::limit),
          keyword<arg::U32>("offset", &ListEvents::offset),
          keyword<arg::Text>("order", &ListEvents::order),
          keyword<arg::BoolOnly>("ascending", &ListEvents::ascending),
          keyword<arg::I64List>("id", &ListEvents::id),
          keyword<arg::TextList>("slug", &ListEvents::slug),
          keyword<arg::I64>("tag_id", &ListEvents::tag_id),
          keyword<arg::Text>("tag_slug", &ListEvents::tag_slug),
          keyword<arg::BoolOnly>("active", &ListEvents::active),
          keyword<arg::BoolOnly>("archived", &ListEvents::archived),
          keyword<arg::BoolOnly>("featured", &ListEvents::featured),
          keyword<arg::BoolOnly>("closed", &ListEvents::closed),
          keyword<arg::F64>("liquidity_min", &ListEvents::liquidity_min),
          keyword<arg::F64>("liquidity_max", &ListEvents::liquidity_max),
          keyword<arg::F64>("volume_min", &ListEvents::volume_min),
          keyword<arg::F64>("volume_max", &ListEvents::volume_max)),
    route("get", &Events::get, positional<arg::Text>("id"),
          keyword<arg::BoolOnly>("include_chat", &GetEvent::include_chat),
          keyword<arg::BoolOnly>("include_template", &GetEvent::include_template)),
    route("get_by_slug", &Events::get_by_slug, positional<arg::Text>("slug"),
          keyword<arg::BoolOnly>("include_chat", &GetEvent::include_chat),
          keyword<arg::BoolOnly>("include_template", &GetEvent::include_template)),
    route("tags", &Events::tags, positional<arg::Text>("id")),
    route("tweet_count", &Events::tweet_count, positional<arg::Text>("id")),
    route("comment_count", &Events::comment_count, positional<arg::Text>("id")));

}  // namespace

// Constant-initialized, so other translation units may use it during their own dynamic
// initialization. The first name is the async class and the second the sync one.
constinit ClassPair<GammaHandle> events{"GammaEvents", "GammaEventsSync",
                                        pair_spec<events_methods>()};

}  // namespace tessivar_py::clients::gamma
