// The CLOB market-data namespace, awaitable (ClobMarkets) and blocking
// (ClobMarketsSync), from one method table.
#include <string>
#include <utility>
#include <vector>

#include "clients/clob/classes.hpp"
#include "clients/clob/deliver.hpp"
#include "clients/clob/order_side.hpp"
#include "frame/send_records.hpp"
#include "types/clob/records.hpp"

namespace tessivar_py::clients::clob {
namespace {

using namespace frame;
using tessivar_clob::api::markets::Markets;
using tessivar_core::Unexpected;

// Composes a request on a fresh namespace of the client, sends it and hands over the
// record. (Called, never awaited with a closure made on the spot: GCC 12 destroys such
// temporaries of a co_await expression twice.)
template <class Compose>
Task<RecordValue> send_composed(ClobHandle clob, Compose compose) {
    const Markets markets = clob->markets();
    auto request = compose(markets);
    auto records = co_await send_records(std::move(request));
    co_return records;
}

Task<RecordValue> get(ClobHandle clob, std::string condition_id) {
    return send_composed(std::move(clob),
                         [id = std::move(condition_id)](const Markets& m) { return m.get(id); });
}

Task<RecordValue> get_by_token_ids(ClobHandle clob, std::vector<std::string> token_ids) {
    return send_composed(std::move(clob), [ids = std::move(token_ids)](const Markets& m) {
        return m.get_by_token_ids(ids);
    });
}

// The four listings: the first page, no cursor.
template <auto Listing>
Task<RecordValue> listing(ClobHandle clob) {
    return send_composed(std::move(clob), [](const Markets& m) { return (m.*Listing)(); });
}

// The nine requests that take a token id alone.
template <auto Operation>
Task<RecordValue> by_token(ClobHandle clob, std::string token_id) {
    return send_composed(std::move(clob), [id = std::move(token_id)](const Markets& m) {
        return (m.*Operation)(id);
    });
}

// The side is looked at here, in the task, before anything is composed or sent.
Task<RecordValue> price(ClobHandle clob, std::string token_id, std::string side) {
    auto parsed = parse_order_side(side);
    if (!parsed) co_return Unexpected(std::move(parsed.error()));
    const Markets markets = clob->markets();
    auto request = markets.price(std::move(token_id), *parsed);
    auto records = co_await send_records(std::move(request));
    co_return records;
}

Task<RecordValue> calculate_price(ClobHandle clob, std::string token_id, std::string side,
                                  std::string amount) {
    auto parsed = parse_order_side(side);
    if (!parsed) co_return Unexpected(std::move(parsed.error()));
    const Markets markets = clob->markets();
    auto result = co_await markets.calculate_price(std::move(token_id), *parsed, std::move(amount));
    co_return deliver(std::move(result));
}

// A conversion's TypeError, renamed after its parameter, takes over that error's own
// cause rather than carrying the error itself.
template <class... P>
constexpr auto clob_params(P... p) {
    return params(p...).inheriting_cause();
}

using Text = arg::Text;

constexpr auto markets_methods = methods<ClobHandle>(
    request("get", clob_params(positional<Text>("condition_id")), get),
    request("get_by_token_ids", clob_params(positional<arg::TextList>("token_ids")),
            get_by_token_ids),
    request("list", clob_params(), listing<&Markets::list>),
    request("order_book", clob_params(positional<Text>("token_id")),
            by_token<&Markets::order_book>),
    request("price", clob_params(positional<Text>("token_id"), positional<Text>("side")), price),
    request("midpoint", clob_params(positional<Text>("token_id")), by_token<&Markets::midpoint>),
    request("prices_history", clob_params(positional<Text>("token_id")),
            by_token<&Markets::prices_history>),
    request("neg_risk", clob_params(positional<Text>("token_id")), by_token<&Markets::neg_risk>),
    request("fee_rate", clob_params(positional<Text>("token_id")), by_token<&Markets::fee_rate>),
    request("tick_size", clob_params(positional<Text>("token_id")), by_token<&Markets::tick_size>),
    request("spread", clob_params(positional<Text>("token_id")), by_token<&Markets::spread>),
    request("last_trade_price", clob_params(positional<Text>("token_id")),
            by_token<&Markets::last_trade_price>),
    request("simplified", clob_params(), listing<&Markets::simplified>),
    request("sampling", clob_params(), listing<&Markets::sampling>),
    request("sampling_simplified", clob_params(), listing<&Markets::sampling_simplified>),
    request("calculate_price",
            clob_params(positional<Text>("token_id"), positional<Text>("side"),
                        positional<Text>("amount")),
            calculate_price));

}  // namespace

constinit ClassPair<ClobHandle> markets_classes{"ClobMarkets", "ClobMarketsSync",
                                                pair_spec<markets_methods>()};

}  // namespace tessivar_py::clients::clob
