// The CLOB record classes.
#pragma once
#include "frame/record.hpp"
#include "tessivar_clob/api/health/server_time.hpp"
#include "tessivar_clob/api/markets.hpp"

namespace tessivar_py::frame {

// `accepting_orders` is written but has no attribute of its own.
// clang-format off
template <>
inline constexpr auto record_class<tessivar_clob::api::markets::Market> = [] {
    using R = tessivar_clob::api::markets::Market;
    // The properties are listed by hand so that left_out can name accepting_orders, which stays a
    // member of the record but gets no property. The order of the properties matches
    // clob_market_fields in records.cpp.
    return properties("ClobMarket",
        left_out(&R::accepting_orders),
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
// clang-format on

template <>
inline constexpr auto record_class<tessivar_clob::api::markets::MarketToken> =
    all_properties("ClobMarketToken");

// all_properties takes no member list, so unlike the hand-written classes in this file nothing
// here is left out or given an exact key.
template <>
inline constexpr auto record_class<tessivar_clob::api::markets::ListMarketsResponse> =
    all_properties("ListMarketsResponse");

template <>
inline constexpr auto record_class<tessivar_clob::api::markets::OrderBook> =
    all_properties("OrderBook");

template <>
inline constexpr auto record_class<tessivar_clob::api::markets::OrderLevel> =
    all_properties("OrderLevel");

template <>
inline constexpr auto record_class<tessivar_clob::api::markets::PriceResponse> =
    all_properties("PriceResponse");

template <>
inline constexpr auto record_class<tessivar_clob::api::markets::MidpointResponse> =
    all_properties("MidpointResponse");

// The point's one-letter keys read under longer names.
// clang-format off
template <>
inline constexpr auto record_class<tessivar_clob::api::markets::PriceHistoryPoint> = [] {
    using R = tessivar_clob::api::markets::PriceHistoryPoint;
    // exact_key makes each property read the member's own key, `t` or `p`, rather than a key built
    // from the longer attribute name. price_history_point_fields in records.cpp pairs the same
    // names with the same keys.
    return properties("PriceHistoryPoint",
        property("timestamp", &R::t, exact_key),
        property("price", &R::p, exact_key));
}();
// clang-format on

template <>
inline constexpr auto record_class<tessivar_clob::api::markets::PricesHistoryResponse> =
    all_properties("PricesHistoryResponse");

template <>
inline constexpr auto record_class<tessivar_clob::api::markets::NegRiskResponse> =
    all_properties("NegRiskResponse");

template <>
inline constexpr auto record_class<tessivar_clob::api::markets::FeeRateResponse> =
    all_properties("FeeRateResponse");

template <>
inline constexpr auto record_class<tessivar_clob::api::markets::TickSizeResponse> =
    all_properties("TickSizeResponse");

template <>
inline constexpr auto record_class<tessivar_clob::api::markets::SpreadResponse> =
    all_properties("SpreadResponse");

// `price` and `side` are written but have no attributes of their own.
// clang-format off
template <>
inline constexpr auto record_class<tessivar_clob::api::markets::LastTradePriceResponse> = [] {
    using R = tessivar_clob::api::markets::LastTradePriceResponse;
    // left_out takes several members at once. price and side stay in the record, but only the
    // three members listed after them become attributes, in the same order as
    // last_trade_price_fields.
    return properties("LastTradePriceResponse",
        left_out(&R::price, &R::side),
        property("token_id", &R::token_id),
        property("last_trade_price", &R::last_trade_price),
        property("timestamp", &R::timestamp));
}();
// clang-format on

template <>
inline constexpr auto record_class<tessivar_clob::api::markets::CalculatePriceResponse> =
    all_properties("CalculatePriceResponse");

// The only class in this file built from the health API. In records.cpp, server_time_response
// gives it the single attribute `time`.
template <>
inline constexpr auto record_class<tessivar_clob::api::health::ServerTimeResponse> =
    all_properties("ServerTimeResponse");

}  // namespace tessivar_py::frame
