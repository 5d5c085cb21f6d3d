#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "tessivar_clob/api/markets/market.hpp"
#include "tessivar_clob/api/markets/order_book.hpp"
#include "tessivar_clob/api/markets/prices.hpp"
#include "tessivar_clob/api/markets/token_info.hpp"
#include "tessivar_clob/error.hpp"
#include "tessivar_clob/request/request.hpp"
#include "tessivar_clob/types/order_side.hpp"
#include "tessivar_core/client.hpp"
#include "tessivar_core/result.hpp"

// The CLOB's market data: every request is a public read, unauthenticated and outside
// the trading limits.
namespace tessivar_clob::api::markets {

using types::OrderSide;

// The body of a price calculation: written as {"amount", "side", "token_id"}, all
// three strings, so an amount never turns into a JSON number.
struct CalculatePriceParams {
    std::string token_id;
    OrderSide side = OrderSide::Buy;
    std::string amount;
};

// A pending market listing: one request, always without a cursor.
class ListClobMarkets {
  public:
    explicit ListClobMarkets(request::Request<ListMarketsResponse> request)
        : request_(std::move(request)) {}

    const request::Request<ListMarketsResponse>& request() const { return request_; }

    boost::asio::awaitable<tessivar_core::Result<ListMarketsResponse, ClobError>> send() && {
        return std::move(request_).send();
    }

  private:
    request::Request<ListMarketsResponse> request_;
};

// Composes the market-data requests on a client; composing touches no shared state
// and never fails, and values go out exactly as given.
class Markets {
  public:
    Markets(tessivar_core::client::HttpClient client, std::uint64_t chain_id)
        : client_(std::move(client)), chain_id_(chain_id) {}

    // GET /markets/{condition_id}, the id percent-encoded as one path segment.
    request::Request<Market> get(std::string condition_id) const;
    // GET /markets with one `clob_token_ids` pair per id, in order.
    request::Request<ListMarketsResponse> get_by_token_ids(
        std::vector<std::string> token_ids) const;
    ListClobMarkets list() const;                 // GET /markets
    ListClobMarkets sampling() const;             // GET /sampling-markets
    ListClobMarkets simplified() const;           // GET /simplified-markets
    ListClobMarkets sampling_simplified() const;  // GET /sampling-simplified-markets

    request::Request<OrderBook> order_book(std::string token_id) const;
    // `token_id`, then `side`.
    request::Request<PriceResponse> price(std::string token_id, OrderSide side) const;
    request::Request<MidpointResponse> midpoint(std::string token_id) const;
    request::Request<SpreadResponse> spread(std::string token_id) const;
    request::Request<FeeRateResponse> fee_rate(std::string token_id) const;
    request::Request<NegRiskResponse> neg_risk(std::string token_id) const;
    request::Request<TickSizeResponse> tick_size(std::string token_id) const;
    request::Request<LastTradePriceResponse> last_trade_price(std::string token_id) const;
    // GET /prices-history with the token id under the key `market`.
    request::Request<PricesHistoryResponse> prices_history(std::string token_id) const;

    // POST /calculate-price with the JSON body of CalculatePriceParams, sent.
    boost::asio::awaitable<tessivar_core::Result<CalculatePriceResponse, ClobError>>
    calculate_price(std::string token_id, OrderSide side, std::string amount) const;

    const tessivar_core::client::HttpClient& client() const { return client_; }
    std::uint64_t chain_id() const { return chain_id_; }

  private:
    template <class T>
    request::Request<T> compose(std::string path) const;
    template <class T>
    request::Request<T> by_token(std::string path, std::string token_id) const;

    tessivar_core::client::HttpClient client_;
    std::uint64_t chain_id_;
};

}  // namespace tessivar_clob::api::markets

namespace tessivar_core::json {

template <>
inline constexpr auto record_fields<tessivar_clob::api::markets::CalculatePriceParams> = [] {
    using T = tessivar_clob::api::markets::CalculatePriceParams;
    return fields("CalculatePriceParams", field("token_id", &T::token_id), field("side", &T::side),
                  field("amount", &T::amount));
}();

}  // namespace tessivar_core::json
