/*
 * Declares the answer records for a token's price queries and registers each with the core JSON
 * record machinery, pairing every member with its JSON key. Prices arrive as strings and are kept
 * as the server wrote them. History points are the exception: an integer time and a double price.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tessivar_core/json/record.hpp"

// The answers about a token's prices: best price, midpoint, spread, last trade, the
// price of a market order, and the price history.
namespace tessivar_clob::api::markets {

struct PriceResponse {
    std::string price;
};

struct MidpointResponse {
    std::string mid;
};

// The spread is the one text this answer must hold. The token id, bid and ask are optional.
struct SpreadResponse {
    std::optional<std::string> token_id;
    std::string spread;
    std::optional<std::string> bid;
    std::optional<std::string> ask;
};

// Every member is optional. "price" and "last_trade_price" are separate keys, each with its own
// member, so a caller must check which one the answer filled.
struct LastTradePriceResponse {
    std::optional<std::string> token_id;
    std::optional<std::string> price;
    std::optional<std::string> last_trade_price;
    std::optional<std::string> side;
    std::optional<std::string> timestamp;
};

struct CalculatePriceResponse {
    std::string price;
};

// One point of a price history: a Unix time and the price then.
struct PriceHistoryPoint {
    // Both default to zero, so a default-built point is fully initialised before any decoding.
    std::int64_t t = 0;
    double p = 0;
};

struct PricesHistoryResponse {
    std::vector<PriceHistoryPoint> history;
};

}  // namespace tessivar_clob::api::markets

namespace tessivar_core::json {

template <>
inline constexpr auto record_fields<tessivar_clob::api::markets::PriceResponse> =
    fields("PriceResponse", field("price", &tessivar_clob::api::markets::PriceResponse::price));

template <>
inline constexpr auto record_fields<tessivar_clob::api::markets::MidpointResponse> =
    fields("MidpointResponse", field("mid", &tessivar_clob::api::markets::MidpointResponse::mid));

// The lambda exists only to bring in the short alias T; the result is the same kind of record as
// the direct form used for PriceResponse.
template <>
inline constexpr auto record_fields<tessivar_clob::api::markets::SpreadResponse> = [] {
    using T = tessivar_clob::api::markets::SpreadResponse;
    return fields("SpreadResponse", field("token_id", &T::token_id), field("spread", &T::spread),
                  field("bid", &T::bid), field("ask", &T::ask));
}();

template <>
inline constexpr auto record_fields<tessivar_clob::api::markets::LastTradePriceResponse> = [] {
    using T = tessivar_clob::api::markets::LastTradePriceResponse;
    return fields("LastTradePriceResponse", field("token_id", &T::token_id),
                  field("price", &T::price), field("last_trade_price", &T::last_trade_price),
                  field("side", &T::side), field("timestamp", &T::timestamp));
}();

template <>
inline constexpr auto record_fields<tessivar_clob::api::markets::CalculatePriceResponse> =
    fields("CalculatePriceResponse",
           field("price", &tessivar_clob::api::markets::CalculatePriceResponse::price));

template <>
inline constexpr auto record_fields<tessivar_clob::api::markets::PriceHistoryPoint> = [] {
    using T = tessivar_clob::api::markets::PriceHistoryPoint;
    // The JSON keys are the single letters "t" and "p", matching the member names.
    return fields("PriceHistoryPoint", field("t", &T::t), field("p", &T::p));
}();

template <>
inline constexpr auto record_fields<tessivar_clob::api::markets::PricesHistoryResponse> =
    fields("PricesHistoryResponse",
           field("history", &tessivar_clob::api::markets::PricesHistoryResponse::history));

}  // namespace tessivar_core::json
