#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tessivar_core/json/record.hpp"
#include "tessivar_core/json/value.hpp"

// The market records: one tradable condition with its outcome tokens, and one page of
// a market listing.
namespace tessivar_clob::api::markets {

// One outcome token of a market.
struct MarketToken {
    std::optional<std::string> token_id;
    std::string outcome;
    std::optional<double> price;
    std::optional<bool> winner;
};

struct Market {
    std::string condition_id;
    std::optional<std::string> question_id;
    std::vector<MarketToken> tokens;
    // Whatever the exchange sends, kept whole and written back unchanged.
    std::optional<tessivar_core::json::Value> rewards;
    std::optional<double> minimum_order_size;
    // A number here, unlike the text of the tick-size endpoint's answer.
    std::optional<double> minimum_tick_size;
    std::optional<std::string> description;
    std::optional<std::string> category;
    std::optional<std::string> end_date_iso;
    std::optional<std::string> question;
    bool active = false;
    bool closed = false;
    bool archived = false;
    std::optional<bool> accepting_orders;
    std::optional<bool> neg_risk;
    std::optional<std::string> neg_risk_market_id;
    std::optional<bool> enable_order_book;
};

// One page of a listing; `next_cursor` can be read but no request takes it back.
struct ListMarketsResponse {
    std::vector<Market> data;
    std::optional<std::string> next_cursor;
};

}  // namespace tessivar_clob::api::markets

namespace tessivar_core::json {

template <>
inline constexpr auto record_fields<tessivar_clob::api::markets::MarketToken> = [] {
    using T = tessivar_clob::api::markets::MarketToken;
    return fields("MarketToken", field("token_id", &T::token_id), field("outcome", &T::outcome),
                  field("price", &T::price), field("winner", &T::winner));
}();

template <>
inline constexpr auto record_fields<tessivar_clob::api::markets::Market> = [] {
    using T = tessivar_clob::api::markets::Market;
    return fields(
        "Market", field("condition_id", &T::condition_id), field("question_id", &T::question_id),
        field("tokens", &T::tokens), field("rewards", &T::rewards),
        field("minimum_order_size", &T::minimum_order_size),
        field("minimum_tick_size", &T::minimum_tick_size), field("description", &T::description),
        field("category", &T::category), field("end_date_iso", &T::end_date_iso),
        field("question", &T::question), field("active", &T::active), field("closed", &T::closed),
        field("archived", &T::archived), field("accepting_orders", &T::accepting_orders),
        field("neg_risk", &T::neg_risk), field("neg_risk_market_id", &T::neg_risk_market_id),
        field("enable_order_book", &T::enable_order_book));
}();

template <>
inline constexpr auto record_fields<tessivar_clob::api::markets::ListMarketsResponse> = [] {
    using T = tessivar_clob::api::markets::ListMarketsResponse;
    return fields("ListMarketsResponse", field("data", &T::data),
                  field("next_cursor", &T::next_cursor));
}();

}  // namespace tessivar_core::json
