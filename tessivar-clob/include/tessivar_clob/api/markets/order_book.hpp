#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tessivar_core/decimal.hpp"
#include "tessivar_core/json/record.hpp"

namespace tessivar_clob::api::markets {

// One price level of a book side. Both numbers travel as strings and keep the
// fractional digits they were written with.
struct OrderLevel {
    tessivar_core::Decimal price;
    tessivar_core::Decimal size;
};

struct OrderBook {
    std::string market;
    std::string asset_id;
    std::vector<OrderLevel> bids;
    std::vector<OrderLevel> asks;
    std::string timestamp;
    std::string hash;
    std::optional<std::string> min_order_size;
    // Text only: a number here is refused.
    std::optional<std::string> tick_size;
    std::optional<bool> neg_risk;
    std::optional<std::string> last_trade_price;
};

}  // namespace tessivar_clob::api::markets

namespace tessivar_core::json {

template <>
inline constexpr auto record_fields<tessivar_clob::api::markets::OrderLevel> = [] {
    using T = tessivar_clob::api::markets::OrderLevel;
    return fields("OrderLevel", field("price", &T::price), field("size", &T::size));
}();

template <>
inline constexpr auto record_fields<tessivar_clob::api::markets::OrderBook> = [] {
    using T = tessivar_clob::api::markets::OrderBook;
    return fields("OrderBook", field("market", &T::market), field("asset_id", &T::asset_id),
                  field("bids", &T::bids), field("asks", &T::asks),
                  field("timestamp", &T::timestamp), field("hash", &T::hash),
                  field("min_order_size", &T::min_order_size), field("tick_size", &T::tick_size),
                  field("neg_risk", &T::neg_risk), field("last_trade_price", &T::last_trade_price));
}();

}  // namespace tessivar_core::json
