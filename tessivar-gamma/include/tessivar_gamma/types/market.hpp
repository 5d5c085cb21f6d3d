/*
 * Declares the market record and its outcome tokens as the exchange sends them, and registers a
 * wire-key table for each type so tessivar_core::json knows how to map them. A Market holds its
 * outcome tokens in the `tokens` vector, holds Tag records from tag.hpp, and keeps `rewards` as an
 * unparsed JSON object. Each table pairs a camelCase wire key with a member pointer, listed in
 * declaration order. A member added to a struct therefore also needs its own field() line in the
 * matching table.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tessivar_core/json/record.hpp"
#include "tessivar_core/json/value.hpp"
#include "tessivar_gamma/types/tag.hpp"

namespace tessivar_gamma::types {

namespace json = tessivar_core::json;

// One outcome token of a market; its price stays text.
struct MarketToken {
    // Read from the key "tokenId". It is a plain string, not optional, like `outcome`.
    std::string token_id;
    std::string outcome;
    // The price is kept as text. Market's `last_trade_price`, `best_bid` and `best_ask` are
    // doubles instead.
    std::optional<std::string> price;
    // The optional has three states: nullopt when no value was read, then true or false, so an
    // explicit false is not confused with a missing flag.
    std::optional<bool> winner;
};

// One market of the catalogue. Amounts, dates and the encoded outcome lists stay the
// text the exchange sent; the record never converts between a text and its float twin.
struct Market {
    // The id is text here, while SportMetadata and Team hold numeric ids.
    std::string id;
    std::string condition_id;
    // The wire key is "questionID", with a capital ID, unlike "conditionId" just above it. A
    // renamed key must match this exact case.
    std::optional<std::string> question_id;
    std::optional<std::string> slug;
    // This entry and `tags` are the only two in Market's table marked `defaulted`.
    std::vector<MarketToken> tokens;
    // Kept as a raw json::Object, so any structure inside the rewards payload is left for the
    // caller to walk.
    std::optional<json::Object> rewards;
    // Both minimum sizes are text. `order_min_size` and `order_price_min_tick_size` further down
    // are doubles read from their own keys, and the record does not reconcile the two pairs.
    std::optional<std::string> minimum_order_size;
    std::optional<std::string> minimum_tick_size;
    std::optional<std::string> description;
    std::optional<std::string> category;
    // Both dates are the text the exchange sent, with no parsing. This differs from Team, which
    // holds DateTime values.
    std::optional<std::string> end_date_iso;
    std::optional<std::string> start_date_iso;
    std::string question;
    std::optional<std::string> min_incentive_size;
    std::optional<std::string> max_incentive_spread;
    // This is the one key in the table that stays snake_case: "submitted_by".
    std::optional<std::string> submitted_by;
    // The windowed volumes are doubles. The plain `volume` member is text.
    std::optional<double> volume_24hr;
    std::optional<double> volume_1wk;
    std::optional<double> volume_1mo;
    std::optional<double> volume_1yr;
    // This text value is paired with `liquidity_num`, a double read from "liquidityNum". Each is
    // filled only from its own key.
    std::optional<std::string> liquidity;
    // These are full Tag records, while SeriesData keeps its tags as plain strings.
    std::vector<Tag> tags;
    std::optional<bool> neg_risk;
    std::optional<std::string> neg_risk_market_id;
    std::optional<std::string> neg_risk_request_id;
    std::optional<std::int64_t> comment_count;
    std::optional<std::string> twitter_card_image;
    std::optional<std::string> resolution_source;
    std::optional<std::string> amm_type;
    std::optional<std::string> sponsor_name;
    std::optional<std::string> sponsor_image;
    std::optional<std::string> x_axis_value;
    std::optional<std::string> y_axis_value;
    // The member and its key "denomationToken" share one spelling. Both must stay in step for the
    // value to be read.
    std::optional<std::string> denomation_token;
    // This fee is text, while `maker_base_fee` and `taker_base_fee` are 64-bit integers.
    std::optional<std::string> fee;
    std::optional<std::string> image;
    std::optional<std::string> icon;
    std::optional<std::string> lower_bound;
    std::optional<std::string> upper_bound;
    // `outcomes` and `outcome_prices` are each one string, not a vector. Splitting them into
    // entries is up to the caller.
    std::optional<std::string> outcomes;
    std::optional<std::string> outcome_prices;
    // This text value is paired with the double `volume_num` ("volumeNum").
    std::optional<std::string> volume;
    std::optional<bool> active;
    std::optional<std::string> market_type;
    std::optional<std::string> format_type;
    std::optional<std::string> lower_bound_date;
    std::optional<std::string> upper_bound_date;
    std::optional<bool> closed;
    // This is one of the few plain, non-optional strings of the record, alongside `id`,
    // `condition_id` and `question`.
    std::string market_maker_address;
    // Here the creator ids are 64-bit signed integers. Tag uses unsigned ones and SeriesInfo keeps
    // them as text, all under the same wire keys.
    std::optional<std::int64_t> created_by;
    std::optional<std::int64_t> updated_by;
    std::optional<std::string> created_at;
    std::optional<std::string> updated_at;
    std::optional<std::string> closed_time;
    std::optional<bool> wide_format;
    // The trailing underscore is needed because `new` is a C++ keyword. The table maps it back to
    // the wire key "new".
    std::optional<bool> new_;
    std::optional<std::string> mailchimp_tag;
    std::optional<bool> featured;
    std::optional<bool> archived;
    std::optional<std::string> resolved_by;
    std::optional<bool> restricted;
    std::optional<std::int64_t> market_group;
    std::optional<std::string> group_item_title;
    std::optional<std::string> group_item_threshold;
    std::optional<std::string> uma_end_date;
    std::optional<std::string> uma_resolution_status;
    std::optional<std::string> uma_end_date_iso;
    std::optional<std::string> uma_resolution_statuses;
    std::optional<bool> enable_order_book;
    // This double sits beside the text `minimum_tick_size`, which is read from "minimumTickSize".
    std::optional<double> order_price_min_tick_size;
    std::optional<double> order_min_size;
    std::optional<std::int64_t> curation_order;
    std::optional<double> volume_num;
    std::optional<double> liquidity_num;
    std::optional<bool> has_reviewed_dates;
    std::optional<bool> ready_for_cron;
    std::optional<bool> comments_enabled;
    std::optional<std::string> game_start_time;
    std::optional<std::int64_t> seconds_delay;
    // This is a single text, like `outcomes`, not a list of ids.
    std::optional<std::string> clob_token_ids;
    std::optional<std::string> disqus_thread;
    std::optional<std::string> short_outcomes;
    std::optional<std::string> team_aid;
    std::optional<std::string> team_bid;
    std::optional<std::string> uma_bond;
    std::optional<std::string> uma_reward;
    std::optional<bool> fpmm_live;
    // The AMM and CLOB volumes and liquidities are separate doubles. Each comes from its own
    // "...Amm" or "...Clob" key.
    std::optional<double> volume_24hr_amm;
    std::optional<double> volume_1wk_amm;
    std::optional<double> volume_1mo_amm;
    std::optional<double> volume_1yr_amm;
    std::optional<double> volume_24hr_clob;
    std::optional<double> volume_1wk_clob;
    std::optional<double> volume_1mo_clob;
    std::optional<double> volume_1yr_clob;
    std::optional<double> volume_amm;
    std::optional<double> volume_clob;
    std::optional<double> liquidity_amm;
    std::optional<double> liquidity_clob;
    // Both base fees are 64-bit integers, unlike the text `fee`.
    std::optional<std::int64_t> maker_base_fee;
    std::optional<std::int64_t> taker_base_fee;
    std::optional<std::int64_t> custom_liveness;
    std::optional<bool> accepting_orders;
    std::optional<bool> notifications_enabled;
    std::optional<std::int64_t> score;
    std::optional<std::string> creator;
    std::optional<bool> ready;
    std::optional<bool> funded;
    std::optional<std::string> past_slugs;
    std::optional<std::string> ready_timestamp;
    std::optional<std::string> funded_timestamp;
    std::optional<std::string> accepting_orders_timestamp;
    // `competitive` is a double here, but SeriesInfo and SeriesData hold it as text under the same
    // key.
    std::optional<double> competitive;
    std::optional<double> rewards_min_size;
    std::optional<double> rewards_max_spread;
    std::optional<double> spread;
    std::optional<bool> automatically_resolved;
    std::optional<bool> automatically_active;
    std::optional<double> one_day_price_change;
    std::optional<double> one_hour_price_change;
    std::optional<double> one_week_price_change;
    std::optional<double> one_month_price_change;
    std::optional<double> one_year_price_change;
    // The last trade, bid and ask are doubles, unlike the text price on each MarketToken.
    std::optional<double> last_trade_price;
    std::optional<double> best_bid;
    std::optional<double> best_ask;
    std::optional<bool> clear_book_on_start;
    std::optional<std::string> chart_color;
    std::optional<std::string> series_color;
    std::optional<bool> show_gmp_series;
    std::optional<bool> show_gmp_outcome;
    std::optional<bool> manual_activation;
    std::optional<bool> neg_risk_other;
    std::optional<std::string> game_id;
    std::optional<std::string> group_item_range;
    std::optional<std::string> sports_market_type;
    // `line` is read as a double from the key "line".
    std::optional<double> line;
    std::optional<bool> pending_deployment;
    std::optional<bool> deploying;
    std::optional<std::string> deploying_timestamp;
    std::optional<std::string> schedule_deployment_timestamp;
    std::optional<bool> rfq_enabled;
    std::optional<std::string> event_start_time;
};

}  // namespace tessivar_gamma::types

namespace tessivar_core::json {
// clang-format off
template <>
inline constexpr auto record_fields<tessivar_gamma::types::MarketToken> = [] {
    using R = tessivar_gamma::types::MarketToken;
    // This table covers all four MarketToken members, and none of them is `defaulted`.
    return fields("MarketToken",
        field("tokenId", &R::token_id),
        field("outcome", &R::outcome),
        field("price", &R::price),
        field("winner", &R::winner));
}();
// clang-format on
}  // namespace tessivar_core::json

namespace tessivar_core::json {
// clang-format off
template <>
inline constexpr auto record_fields<tessivar_gamma::types::Market> = [] {
    using R = tessivar_gamma::types::Market;
    // The keys follow the struct's declaration order. Only `tokens` and `tags` carry `defaulted`,
    // and every other entry is listed without it.
    return fields("Market",
        field("id", &R::id),
        field("conditionId", &R::condition_id),
        field("questionID", &R::question_id),
        field("slug", &R::slug),
        field("tokens", &R::tokens, defaulted),
        field("rewards", &R::rewards),
        field("minimumOrderSize", &R::minimum_order_size),
        field("minimumTickSize", &R::minimum_tick_size),
        field("description", &R::description),
        field("category", &R::category),
        field("endDateIso", &R::end_date_iso),
        field("startDateIso", &R::start_date_iso),
        field("question", &R::question),
        field("minIncentiveSize", &R::min_incentive_size),
        field("maxIncentiveSpread", &R::max_incentive_spread),
        field("submitted_by", &R::submitted_by),
        field("volume24hr", &R::volume_24hr),
        field("volume1wk", &R::volume_1wk),
        field("volume1mo", &R::volume_1mo),
        field("volume1yr", &R::volume_1yr),
        field("liquidity", &R::liquidity),
        field("tags", &R::tags, defaulted),
        field("negRisk", &R::neg_risk),
        field("negRiskMarketId", &R::neg_risk_market_id),
        field("negRiskRequestId", &R::neg_risk_request_id),
        field("commentCount", &R::comment_count),
        field("twitterCardImage", &R::twitter_card_image),
        field("resolutionSource", &R::resolution_source),
        field("ammType", &R::amm_type),
        field("sponsorName", &R::sponsor_name),
        field("sponsorImage", &R::sponsor_image),
        field("xAxisValue", &R::x_axis_value),
        field("yAxisValue", &R::y_axis_value),
        field("denomationToken", &R::denomation_token),
        field("fee", &R::fee),
        field("image", &R::image),
        field("icon", &R::icon),
        field("lowerBound", &R::lower_bound),
        field("upperBound", &R::upper_bound),
        field("outcomes", &R::outcomes),
        field("outcomePrices", &R::outcome_prices),
        field("volume", &R::volume),
        field("active", &R::active),
        field("marketType", &R::market_type),
        field("formatType", &R::format_type),
        field("lowerBoundDate", &R::lower_bound_date),
        field("upperBoundDate", &R::upper_bound_date),
        field("closed", &R::closed),
        field("marketMakerAddress", &R::market_maker_address),
        field("createdBy", &R::created_by),
        field("updatedBy", &R::updated_by),
        field("createdAt", &R::created_at),
        field("updatedAt", &R::updated_at),
        field("closedTime", &R::closed_time),
        field("wideFormat", &R::wide_format),
        field("new", &R::new_),
        field("mailchimpTag", &R::mailchimp_tag),
        field("featured", &R::featured),
        field("archived", &R::archived),
        field("resolvedBy", &R::resolved_by),
        field("restricted", &R::restricted),
        field("marketGroup", &R::market_group),
        field("groupItemTitle", &R::group_item_title),
        field("groupItemThreshold", &R::group_item_threshold),
        field("umaEndDate", &R::uma_end_date),
        field("umaResolutionStatus", &R::uma_resolution_status),
        field("umaEndDateIso", &R::uma_end_date_iso),
        field("umaResolutionStatuses", &R::uma_resolution_statuses),
        field("enableOrderBook", &R::enable_order_book),
        field("orderPriceMinTickSize", &R::order_price_min_tick_size),
        field("orderMinSize", &R::order_min_size),
        field("curationOrder", &R::curation_order),
        field("volumeNum", &R::volume_num),
        field("liquidityNum", &R::liquidity_num),
        field("hasReviewedDates", &R::has_reviewed_dates),
        field("readyForCron", &R::ready_for_cron),
        field("commentsEnabled", &R::comments_enabled),
        field("gameStartTime", &R::game_start_time),
        field("secondsDelay", &R::seconds_delay),
        field("clobTokenIds", &R::clob_token_ids),
        field("disqusThread", &R::disqus_thread),
        field("shortOutcomes", &R::short_outcomes),
        field("teamAid", &R::team_aid),
        field("teamBid", &R::team_bid),
        field("umaBond", &R::uma_bond),
        field("umaReward", &R::uma_reward),
        field("fpmmLive", &R::fpmm_live),
        field("volume24hrAmm", &R::volume_24hr_amm),
        field("volume1wkAmm", &R::volume_1wk_amm),
        field("volume1moAmm", &R::volume_1mo_amm),
        field("volume1yrAmm", &R::volume_1yr_amm),
        field("volume24hrClob", &R::volume_24hr_clob),
        field("volume1wkClob", &R::volume_1wk_clob),
        field("volume1moClob", &R::volume_1mo_clob),
        field("volume1yrClob", &R::volume_1yr_clob),
        field("volumeAmm", &R::volume_amm),
        field("volumeClob", &R::volume_clob),
        field("liquidityAmm", &R::liquidity_amm),
        field("liquidityClob", &R::liquidity_clob),
        field("makerBaseFee", &R::maker_base_fee),
        field("takerBaseFee", &R::taker_base_fee),
        field("customLiveness", &R::custom_liveness),
        field("acceptingOrders", &R::accepting_orders),
        field("notificationsEnabled", &R::notifications_enabled),
        field("score", &R::score),
        field("creator", &R::creator),
        field("ready", &R::ready),
        field("funded", &R::funded),
        field("pastSlugs", &R::past_slugs),
        field("readyTimestamp", &R::ready_timestamp),
        field("fundedTimestamp", &R::funded_timestamp),
        field("acceptingOrdersTimestamp", &R::accepting_orders_timestamp),
        field("competitive", &R::competitive),
        field("rewardsMinSize", &R::rewards_min_size),
        field("rewardsMaxSpread", &R::rewards_max_spread),
        field("spread", &R::spread),
        field("automaticallyResolved", &R::automatically_resolved),
        field("automaticallyActive", &R::automatically_active),
        field("oneDayPriceChange", &R::one_day_price_change),
        field("oneHourPriceChange", &R::one_hour_price_change),
        field("oneWeekPriceChange", &R::one_week_price_change),
        field("oneMonthPriceChange", &R::one_month_price_change),
        field("oneYearPriceChange", &R::one_year_price_change),
        field("lastTradePrice", &R::last_trade_price),
        field("bestBid", &R::best_bid),
        field("bestAsk", &R::best_ask),
        field("clearBookOnStart", &R::clear_book_on_start),
        field("chartColor", &R::chart_color),
        field("seriesColor", &R::series_color),
        field("showGmpSeries", &R::show_gmp_series),
        field("showGmpOutcome", &R::show_gmp_outcome),
        field("manualActivation", &R::manual_activation),
        field("negRiskOther", &R::neg_risk_other),
        field("gameId", &R::game_id),
        field("groupItemRange", &R::group_item_range),
        field("sportsMarketType", &R::sports_market_type),
        field("line", &R::line),
        field("pendingDeployment", &R::pending_deployment),
        field("deploying", &R::deploying),
        field("deployingTimestamp", &R::deploying_timestamp),
        field("scheduleDeploymentTimestamp", &R::schedule_deployment_timestamp),
        field("rfqEnabled", &R::rfq_enabled),
        field("eventStartTime", &R::event_start_time));
}();
// clang-format on
}  // namespace tessivar_core::json
