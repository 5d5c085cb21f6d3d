// GammaMarkets and GammaMarketsSync.
#include "clients/gamma/classes.hpp"

namespace tessivar_py::clients::gamma {
namespace {

using namespace frame;
using namespace tessivar_gamma::api::markets;

// Every row starts its request on the markets routes of the handle's native client, reached
// through `ns.client`. A decoded record or list of records comes back as record objects.
constexpr auto route = gamma_routes([](const GammaHandle& ns) { return ns.client->markets(); });

// `get` and `get_by_slug` take one text key and share the `GetMarket` setter for `include_tag`.
// `list` takes its filters only as keywords, each bound to a `ListMarkets` setter, except `open`.
// The `open` lambda writes `closed` with the opposite value, so `open=True` calls `closed(false)`.
constexpr auto markets_methods = methods<GammaHandle>(
    route("get", &Markets::get, positional<arg::Text>("id"),
          keyword<arg::BoolOnly>("include_tag", &GetMarket::include_tag)),
    route("get_by_slug", &Markets::get_by_slug, positional<arg::Text>("slug"),
          keyword<arg::BoolOnly>("include_tag", &GetMarket::include_tag)),
    route("list", &Markets::list, keyword<arg::U32>("limit", &ListMarkets::limit),
          keyword<arg::U32>("offset", &ListMarkets::offset),
          keyword<arg::Text>("order", &ListMarkets::order),
          keyword<arg::BoolOnly>("ascending", &ListMarkets::ascending),
          keyword<arg::I64List>("id", &ListMarkets::id),
          keyword<arg::TextList>("slug", &ListMarkets::slug),
          keyword<arg::TextList>("clob_token_ids", &ListMarkets::clob_token_ids),
          keyword<arg::TextList>("condition_ids", &ListMarkets::condition_ids),
          keyword<arg::F64>("liquidity_num_min", &ListMarkets::liquidity_num_min),
          keyword<arg::F64>("liquidity_num_max", &ListMarkets::liquidity_num_max),
          keyword<arg::F64>("volume_num_min", &ListMarkets::volume_num_min),
          keyword<arg::F64>("volume_num_max", &ListMarkets::volume_num_max),
          keyword<arg::I64>("tag_id", &ListMarkets::tag_id),
          keyword<arg::BoolOnly>("related_tags", &ListMarkets::related_tags),
          keyword<arg::BoolOnly>("closed", &ListMarkets::closed),
          // No key of its own: it asks for the opposite of `closed`, and goes out
          // after it even when both are given.
          keyword<arg::BoolOnly>("open", [](ListMarkets& list, bool open) { list.closed(!open); }),
          keyword<arg::BoolOnly>("archived", &ListMarkets::archived)),
    route("tags", &Markets::tags, positional<arg::Text>("id")));

}  // namespace

// Constant-initialized like the other pairs, so it is usable during dynamic initialization
// elsewhere. `GammaMarkets` is the async class and `GammaMarketsSync` the sync one.
constinit ClassPair<GammaHandle> markets{"GammaMarkets", "GammaMarketsSync",
                                         pair_spec<markets_methods>()};

}  // namespace tessivar_py::clients::gamma
