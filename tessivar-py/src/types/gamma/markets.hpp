// Market and MarketToken.
#pragma once

#include "frame/record.hpp"
#include "tessivar_gamma/types/market.hpp"

namespace tessivar_py::frame {
// clang-format off
template <>
inline constexpr auto record_class<tessivar_gamma::types::Market> = [] {
    using R = tessivar_gamma::types::Market;
    // The long left_out list keeps those members off the Python class. Per the SportMetadata note
    // on its own left-out member, such members still show in the dict and the JSON text. The
    // properties after it run in the same order as market_fields in markets.cpp. Only question_id
    // and denomination_token take exact_key, and the latter reads member denomation_token.
    // markets.cpp names their keys outright as "questionID" and "denomationToken". MarketToken,
    // below, has no left_out list at all, and per records.hpp its records reach Python as dicts
    // inside tokens.
    return properties("Market",
        left_out(&R::rewards, &R::minimum_order_size, &R::minimum_tick_size, &R::min_incentive_size,
                 &R::max_incentive_spread, &R::neg_risk_market_id, &R::neg_risk_request_id,
                 &R::twitter_card_image, &R::resolution_source, &R::amm_type, &R::sponsor_name,
                 &R::sponsor_image, &R::x_axis_value, &R::y_axis_value, &R::fee, &R::lower_bound,
                 &R::upper_bound, &R::market_type, &R::format_type, &R::lower_bound_date,
                 &R::upper_bound_date, &R::created_by, &R::updated_by, &R::wide_format, &R::new_,
                 &R::mailchimp_tag, &R::resolved_by, &R::market_group, &R::group_item_title,
                 &R::group_item_threshold, &R::uma_end_date, &R::uma_resolution_status,
                 &R::uma_end_date_iso, &R::uma_resolution_statuses, &R::order_price_min_tick_size,
                 &R::order_min_size, &R::curation_order, &R::has_reviewed_dates, &R::ready_for_cron,
                 &R::comments_enabled, &R::game_start_time, &R::seconds_delay, &R::disqus_thread,
                 &R::short_outcomes, &R::team_aid, &R::team_bid, &R::uma_bond, &R::uma_reward,
                 &R::fpmm_live, &R::volume_24hr_amm, &R::volume_1wk_amm, &R::volume_1mo_amm,
                 &R::volume_1yr_amm, &R::volume_24hr_clob, &R::volume_1wk_clob, &R::volume_1mo_clob,
                 &R::volume_1yr_clob, &R::volume_amm, &R::volume_clob, &R::liquidity_amm,
                 &R::liquidity_clob, &R::maker_base_fee, &R::taker_base_fee, &R::custom_liveness,
                 &R::notifications_enabled, &R::score, &R::creator, &R::ready, &R::funded,
                 &R::past_slugs, &R::ready_timestamp, &R::funded_timestamp,
                 &R::accepting_orders_timestamp, &R::competitive, &R::rewards_min_size,
                 &R::rewards_max_spread, &R::automatically_resolved, &R::automatically_active,
                 &R::one_hour_price_change, &R::one_month_price_change, &R::one_year_price_change,
                 &R::clear_book_on_start, &R::chart_color, &R::series_color, &R::show_gmp_series,
                 &R::show_gmp_outcome, &R::manual_activation, &R::neg_risk_other, &R::game_id,
                 &R::group_item_range, &R::sports_market_type, &R::line, &R::pending_deployment,
                 &R::deploying, &R::deploying_timestamp, &R::schedule_deployment_timestamp,
                 &R::rfq_enabled, &R::event_start_time),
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
// clang-format on
template <>
inline constexpr auto record_class<tessivar_gamma::types::MarketToken> =
    all_properties("MarketToken");
}  // namespace tessivar_py::frame
