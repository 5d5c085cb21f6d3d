/*
 * Builds market-data requests. Each method composes a Request with a cloned client, the chain id
 * and GET, then adds a path segment or query pairs; callers send or wrap the result themselves.
 * calculate_price alone switches to POST, sets a JSON body and sends at once, returning the
 * awaitable result. The four list methods differ only in path and are wrapped in ListClobMarkets.
 */
#include "tessivar_clob/api/markets.hpp"

#include "tessivar_core/json/read.hpp"
#include "tessivar_core/url.hpp"

namespace tessivar_clob::api::markets {

namespace http = tessivar_core::http;

// Every request here starts as a GET carrying chain_id_; callers change method, query or body
// afterwards.
template <class T>
request::Request<T> Markets::compose(std::string path) const {
    // A clone per request, so the namespace stays usable.
    return request::Request<T>(client_.clone(), std::move(path), http::Method::Get, chain_id_);
}

template <class T>
request::Request<T> Markets::by_token(std::string path, std::string token_id) const {
    // by_token adds one token_id pair; endpoints that need more, such as price, append after it.
    auto request = compose<T>(std::move(path));
    request.query.emplace_back("token_id", std::move(token_id));
    return request;
}

request::Request<Market> Markets::get(std::string condition_id) const {
    // The id passes through encode_segment before it joins the path.
    return compose<Market>("/markets/" + tessivar_core::url::encode_segment(condition_id));
}

request::Request<ListMarketsResponse> Markets::get_by_token_ids(
    std::vector<std::string> token_ids) const {
    auto request = compose<ListMarketsResponse>("/markets");
    request.query.reserve(token_ids.size());
    // Each id becomes its own clob_token_ids pair, so three ids give three repeated keys; an empty
    // vector sends /markets with no filter.
    for (auto& id : token_ids) request.query.emplace_back("clob_token_ids", std::move(id));
    return request;
}

ListClobMarkets Markets::list() const {
    return ListClobMarkets(compose<ListMarketsResponse>("/markets"));
}
ListClobMarkets Markets::sampling() const {
    return ListClobMarkets(compose<ListMarketsResponse>("/sampling-markets"));
}
ListClobMarkets Markets::simplified() const {
    return ListClobMarkets(compose<ListMarketsResponse>("/simplified-markets"));
}
ListClobMarkets Markets::sampling_simplified() const {
    return ListClobMarkets(compose<ListMarketsResponse>("/sampling-simplified-markets"));
}

request::Request<OrderBook> Markets::order_book(std::string token_id) const {
    return by_token<OrderBook>("/book", std::move(token_id));
}

request::Request<PriceResponse> Markets::price(std::string token_id, OrderSide side) const {
    auto request = by_token<PriceResponse>("/price", std::move(token_id));
    // side goes out as the text that to_string gives for OrderSide.
    request.query.emplace_back("side", std::string(types::to_string(side)));
    return request;
}

request::Request<MidpointResponse> Markets::midpoint(std::string token_id) const {
    return by_token<MidpointResponse>("/midpoint", std::move(token_id));
}
request::Request<SpreadResponse> Markets::spread(std::string token_id) const {
    return by_token<SpreadResponse>("/spread", std::move(token_id));
}
request::Request<FeeRateResponse> Markets::fee_rate(std::string token_id) const {
    return by_token<FeeRateResponse>("/fee-rate", std::move(token_id));
}
request::Request<NegRiskResponse> Markets::neg_risk(std::string token_id) const {
    return by_token<NegRiskResponse>("/neg-risk", std::move(token_id));
}
request::Request<TickSizeResponse> Markets::tick_size(std::string token_id) const {
    return by_token<TickSizeResponse>("/tick-size", std::move(token_id));
}
request::Request<LastTradePriceResponse> Markets::last_trade_price(std::string token_id) const {
    return by_token<LastTradePriceResponse>("/last-trade-price", std::move(token_id));
}

request::Request<PricesHistoryResponse> Markets::prices_history(std::string token_id) const {
    auto request = compose<PricesHistoryResponse>("/prices-history");
    // This endpoint names the token parameter market, not token_id, so by_token is not used.
    request.query.emplace_back("market", std::move(token_id));
    return request;
}

boost::asio::awaitable<tessivar_core::Result<CalculatePriceResponse, ClobError>>
Markets::calculate_price(std::string token_id, OrderSide side, std::string amount) const {
    // Composed at once; the coroutine below owns everything it needs.
    auto request = compose<CalculatePriceResponse>("/calculate-price");
    request.method = http::Method::Post;
    // The body is the JSON value of CalculatePriceParams holding token, side and amount.
    request.body = tessivar_core::json::to_value(
        CalculatePriceParams{std::move(token_id), side, std::move(amount)});
    // The request is moved into send, which returns the awaitable outcome.
    return std::move(request).send();
}

}  // namespace tessivar_clob::api::markets
