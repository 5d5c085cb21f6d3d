// Market and MarketToken.
#pragma once

#include "frame/record.hpp"
#include "tessivar_gamma/types/market.hpp"

namespace tessivar_py::frame {
// clang-format off
template <>
inline constexpr auto record_class<tessivar_gamma::types::Market> = [] {
    using R = tessivar_gamma::types::Market;
    return properties("Market",
        property("id", &R::id),
        property("condition_id", &R::condition_id),
        property("slug", &R::slug),
        property("question", &R::question),
        property("description", &R::description),
        property("category", &R::category),
        property("active", &R::active),
        property("closed", &R::closed),
        property("archived", &R::archived),
        property("question_id", &R::question_id, exact_key),
        property("tokens", &R::tokens),
        property("tags", &R::tags),
        property("neg_risk", &R::neg_risk),
        property("volume", &R::volume),
        property("liquidity", &R::liquidity),
        property("volume_num", &R::volume_num),
        property("liquidity_num", &R::liquidity_num),
        property("end_date_iso", &R::end_date_iso),
        property("start_date_iso", &R::start_date_iso),
        property("volume_24hr", &R::volume_24hr),
        property("volume_1wk", &R::volume_1wk),
        property("volume_1mo", &R::volume_1mo),
        property("volume_1yr", &R::volume_1yr),
        property("submitted_by", &R::submitted_by),
        property("denomination_token", &R::denomation_token, exact_key),
        property("image", &R::image),
        property("icon", &R::icon),
        property("outcomes", &R::outcomes),
        property("outcome_prices", &R::outcome_prices),
        property("last_trade_price", &R::last_trade_price),
        property("best_bid", &R::best_bid),
        property("best_ask", &R::best_ask),
        property("spread", &R::spread),
        property("one_day_price_change", &R::one_day_price_change),
        property("one_week_price_change", &R::one_week_price_change),
        property("created_at", &R::created_at),
        property("updated_at", &R::updated_at),
        property("closed_time", &R::closed_time),
        property("market_maker_address", &R::market_maker_address),
        property("clob_token_ids", &R::clob_token_ids),
        property("enable_order_book", &R::enable_order_book),
        property("accepting_orders", &R::accepting_orders),
        property("comment_count", &R::comment_count),
        property("featured", &R::featured),
        property("restricted", &R::restricted));
}();
template <>
inline constexpr auto record_class<tessivar_gamma::types::MarketToken> = [] {
    using R = tessivar_gamma::types::MarketToken;
    return properties("MarketToken",
        property("token_id", &R::token_id),
        property("outcome", &R::outcome),
        property("price", &R::price),
        property("winner", &R::winner));
}();
// clang-format on
}  // namespace tessivar_py::frame
