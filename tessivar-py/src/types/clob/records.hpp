// The CLOB record classes.
#pragma once
#include "frame/record.hpp"
#include "tessivar_clob/api/health/server_time.hpp"
#include "tessivar_clob/api/markets.hpp"

namespace tessivar_py::frame {
// clang-format off

// `accepting_orders` is written but has no attribute of its own.
template <>
inline constexpr auto record_class<tessivar_clob::api::markets::Market> = [] {
    using R = tessivar_clob::api::markets::Market;
    return properties("ClobMarket",
        property("condition_id", &R::condition_id),
        property("question_id", &R::question_id),
        property("tokens", &R::tokens),
        property("rewards", &R::rewards),
        property("minimum_order_size", &R::minimum_order_size),
        property("minimum_tick_size", &R::minimum_tick_size),
        property("description", &R::description),
        property("category", &R::category),
        property("end_date_iso", &R::end_date_iso),
        property("question", &R::question),
        property("active", &R::active),
        property("closed", &R::closed),
        property("archived", &R::archived),
        property("neg_risk", &R::neg_risk),
        property("neg_risk_market_id", &R::neg_risk_market_id),
        property("enable_order_book", &R::enable_order_book));
}();

template <>
inline constexpr auto record_class<tessivar_clob::api::markets::MarketToken> = [] {
    using R = tessivar_clob::api::markets::MarketToken;
    return properties("ClobMarketToken",
        property("token_id", &R::token_id),
        property("outcome", &R::outcome),
        property("price", &R::price),
        property("winner", &R::winner));
}();

template <>
inline constexpr auto record_class<tessivar_clob::api::markets::ListMarketsResponse> = [] {
    using R = tessivar_clob::api::markets::ListMarketsResponse;
    return properties("ListMarketsResponse",
        property("data", &R::data),
        property("next_cursor", &R::next_cursor));
}();

template <>
inline constexpr auto record_class<tessivar_clob::api::markets::OrderBook> = [] {
    using R = tessivar_clob::api::markets::OrderBook;
    return properties("OrderBook",
        property("market", &R::market),
        property("asset_id", &R::asset_id),
        property("bids", &R::bids),
        property("asks", &R::asks),
        property("timestamp", &R::timestamp),
        property("hash", &R::hash),
        property("min_order_size", &R::min_order_size),
        property("tick_size", &R::tick_size),
        property("neg_risk", &R::neg_risk),
        property("last_trade_price", &R::last_trade_price));
}();

template <>
inline constexpr auto record_class<tessivar_clob::api::markets::OrderLevel> = [] {
    using R = tessivar_clob::api::markets::OrderLevel;
    return properties("OrderLevel",
        property("price", &R::price),
        property("size", &R::size));
}();

template <>
inline constexpr auto record_class<tessivar_clob::api::markets::PriceResponse> = properties(
    "PriceResponse", property("price", &tessivar_clob::api::markets::PriceResponse::price));

template <>
inline constexpr auto record_class<tessivar_clob::api::markets::MidpointResponse> = properties(
    "MidpointResponse", property("mid", &tessivar_clob::api::markets::MidpointResponse::mid));

// The point's one-letter keys read under longer names.
template <>
inline constexpr auto record_class<tessivar_clob::api::markets::PriceHistoryPoint> = [] {
    using R = tessivar_clob::api::markets::PriceHistoryPoint;
    return properties("PriceHistoryPoint",
        property("timestamp", &R::t, exact_key),
        property("price", &R::p, exact_key));
}();

template <>
inline constexpr auto record_class<tessivar_clob::api::markets::PricesHistoryResponse> = properties(
    "PricesHistoryResponse",
    property("history", &tessivar_clob::api::markets::PricesHistoryResponse::history));

template <>
inline constexpr auto record_class<tessivar_clob::api::markets::NegRiskResponse> = properties(
    "NegRiskResponse", property("neg_risk", &tessivar_clob::api::markets::NegRiskResponse::neg_risk));

template <>
inline constexpr auto record_class<tessivar_clob::api::markets::FeeRateResponse> = properties(
    "FeeRateResponse", property("base_fee", &tessivar_clob::api::markets::FeeRateResponse::base_fee));

template <>
inline constexpr auto record_class<tessivar_clob::api::markets::TickSizeResponse> = properties(
    "TickSizeResponse",
    property("minimum_tick_size", &tessivar_clob::api::markets::TickSizeResponse::minimum_tick_size));

template <>
inline constexpr auto record_class<tessivar_clob::api::markets::SpreadResponse> = [] {
    using R = tessivar_clob::api::markets::SpreadResponse;
    return properties("SpreadResponse",
        property("token_id", &R::token_id),
        property("spread", &R::spread),
        property("bid", &R::bid),
        property("ask", &R::ask));
}();

// `price` and `side` are written but have no attributes of their own.
template <>
inline constexpr auto record_class<tessivar_clob::api::markets::LastTradePriceResponse> = [] {
    using R = tessivar_clob::api::markets::LastTradePriceResponse;
    return properties("LastTradePriceResponse",
        property("token_id", &R::token_id),
        property("last_trade_price", &R::last_trade_price),
        property("timestamp", &R::timestamp));
}();

template <>
inline constexpr auto record_class<tessivar_clob::api::markets::CalculatePriceResponse> = properties(
    "CalculatePriceResponse",
    property("price", &tessivar_clob::api::markets::CalculatePriceResponse::price));

template <>
inline constexpr auto record_class<tessivar_clob::api::health::ServerTimeResponse> = properties(
    "ServerTimeResponse", property("time", &tessivar_clob::api::health::ServerTimeResponse::time));

// clang-format on
}  // namespace tessivar_py::frame
