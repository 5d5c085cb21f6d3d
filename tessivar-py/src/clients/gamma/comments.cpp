// GammaComments and GammaCommentsSync. Every route answers with a list of comments.
#include "clients/gamma/classes.hpp"
#include "clients/gamma/parent_entity.hpp"

namespace tessivar_py::clients::gamma {
namespace {

using namespace frame;
using namespace tessivar_gamma::api::comments;

constexpr auto route = gamma_routes([](const GammaHandle& ns) { return ns.client->comments(); });

constexpr auto comments_methods = methods<GammaHandle>(
    route("list", &Comments::list, keyword<arg::U32>("limit", &ListComments::limit),
          keyword<arg::U32>("offset", &ListComments::offset),
          keyword<arg::Text>("order", &ListComments::order),
          keyword<arg::BoolOnly>("ascending", &ListComments::ascending),
          // Parsed in the task, so a refused text surfaces where a failed request
          // would; nothing is sent then.
          keyword<arg::Text>("parent_entity_type", &ListComments::parent_entity_type)
              .in_task(parse_parent_entity_type),
          keyword<arg::I64>("parent_entity_id", &ListComments::parent_entity_id),
          keyword<arg::BoolOnly>("get_positions", &ListComments::get_positions),
          keyword<arg::BoolOnly>("holders_only", &ListComments::holders_only)),
    route("get", &Comments::get, positional<arg::Text>("id")),
    route("by_user", &Comments::by_user, positional<arg::Text>("address")));

}  // namespace

constinit ClassPair<GammaHandle> comments{"GammaComments", "GammaCommentsSync",
                                          pair_spec<comments_methods>()};

}  // namespace tessivar_py::clients::gamma
