#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tessivar_core/client.hpp"
#include "tessivar_data/api/pending.hpp"
#include "tessivar_data/types/params.hpp"
#include "tessivar_data/types/trade.hpp"
#include "tessivar_data/types/trade_side.hpp"

namespace tessivar_data::api::trades {

using tessivar_core::client::HttpClient;

// The filters and paging that a wallet's trades and the exchange's trades share, and
// their one send: GET /trades answered by a list of trades.
template <class Derived>
class TradeList : public PendingRequest<Derived, std::vector<types::Trade>> {
  public:
    // Market ids joined with ","; an empty list sends nothing.
    Derived& market(std::span<const std::string> v) { return this->append_joined("market", v); }
    Derived& event_id(std::span<const std::string> v) { return this->append_joined("eventId", v); }
    Derived& side(types::TradeSide v) { return this->append("side", v); }
    Derived& taker_only(bool v) { return this->append("takerOnly", v); }
    Derived& filter_type(types::TradeFilterType v) { return this->append("filterType", v); }
    Derived& filter_amount(double v) { return this->append("filterAmount", v); }
    Derived& limit(std::uint32_t v) { return this->append("limit", v); }
    Derived& offset(std::uint32_t v) { return this->append("offset", v); }

  protected:
    explicit TradeList(HttpClient client)
        : PendingRequest<Derived, std::vector<types::Trade>>(std::move(client), "/trades") {}
};

// GET /trades across the exchange; every filter optional, the wallet among them.
class ListTrades : public TradeList<ListTrades> {
  public:
    explicit ListTrades(HttpClient client) : TradeList(std::move(client)) {}

    ListTrades& user(std::string_view v) { return append("user", v); }
};

// The exchange-wide trades route of one client.
class TradesApi {
  public:
    explicit TradesApi(HttpClient client) : client_(std::move(client)) {}

    ListTrades list() const { return ListTrades(client_.clone()); }

  private:
    HttpClient client_;
};

}  // namespace tessivar_data::api::trades
