// The CLOB market-data namespace, awaitable (ClobMarkets) and blocking
// (ClobMarketsSync), from one method table.
#include "clients/clob/classes.hpp"
#include "clients/clob/order_side.hpp"

namespace tessivar_py::clients::clob {
namespace {

using namespace frame;
using tessivar_clob::api::markets::Markets;
using Text = arg::Text;

// Every call opens the Markets namespace anew from the shared client.
constexpr auto route = clob_routes([](const ClobHandle& clob) { return clob->markets(); });

// The side is looked at in the task, before anything is composed or sent.
constexpr auto side = positional<Text>("side").in_task(parse_order_side);

// Each row gives the Python method name, the Markets member it calls and its parameters in order;
// rows with no parameter rows take no arguments. price and calculate_price reuse the same side
// parameter, so both refuse a bad side before sending.
constexpr auto markets_methods = methods<ClobHandle>(
    route("get", &Markets::get, positional<Text>("condition_id")),
    route("get_by_token_ids", &Markets::get_by_token_ids, positional<arg::TextList>("token_ids")),
    route("list", &Markets::list),
    route("order_book", &Markets::order_book, positional<Text>("token_id")),
    route("price", &Markets::price, positional<Text>("token_id"), side),
    route("midpoint", &Markets::midpoint, positional<Text>("token_id")),
    route("prices_history", &Markets::prices_history, positional<Text>("token_id")),
    route("neg_risk", &Markets::neg_risk, positional<Text>("token_id")),
    route("fee_rate", &Markets::fee_rate, positional<Text>("token_id")),
    route("tick_size", &Markets::tick_size, positional<Text>("token_id")),
    route("spread", &Markets::spread, positional<Text>("token_id")),
    route("last_trade_price", &Markets::last_trade_price, positional<Text>("token_id")),
    route("simplified", &Markets::simplified), route("sampling", &Markets::sampling),
    route("sampling_simplified", &Markets::sampling_simplified),
    route("calculate_price", &Markets::calculate_price, positional<Text>("token_id"), side,
          positional<Text>("amount")));

}  // namespace

// One table serves both the awaitable and the blocking class.
constinit ClassPair<ClobHandle> markets_classes{"ClobMarkets", "ClobMarketsSync",
                                                pair_spec<markets_methods>()};

}  // namespace tessivar_py::clients::clob
