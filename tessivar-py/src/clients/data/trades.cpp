// DataApiTrades and DataApiTradesSync: the trades of the whole exchange.
#include "clients/data/classes.hpp"
#include "clients/data/options.hpp"

namespace tessivar_py::clients::data {
namespace {

using namespace frame;
using namespace tessivar_data::api::trades;

constexpr auto route = data_routes([](const DataHandle& ns) { return ns.client->trades(); });

// The two option texts are parsed in the task, just before their pairs: a refused
// text surfaces where a failed request would, and nothing is sent then.
constexpr auto trades_methods = methods<DataHandle>(route(
    "list", &TradesApi::list, keyword<arg::Text>("user", &ListTrades::user),
    keyword<arg::TextList>("market", &ListTrades::market),
    keyword<arg::TextList>("event_id", &ListTrades::event_id),
    keyword<arg::Text>("side", &ListTrades::side).in_task(parse_trade_side),
    keyword<arg::Bool>("taker_only", &ListTrades::taker_only),
    keyword<arg::Text>("filter_type", &ListTrades::filter_type).in_task(parse_trade_filter_type),
    keyword<arg::F64>("filter_amount", &ListTrades::filter_amount),
    keyword<arg::U32>("limit", &ListTrades::limit),
    keyword<arg::U32>("offset", &ListTrades::offset)));

}  // namespace

constinit ClassPair<DataHandle> trades_classes{"DataApiTrades", "DataApiTradesSync",
                                               pair_spec<trades_methods>()};

}  // namespace tessivar_py::clients::data
