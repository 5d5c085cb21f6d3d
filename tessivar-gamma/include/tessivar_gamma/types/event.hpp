/*
 * Declares the Event record and the table that maps each JSON key onto a member. An event embeds
 * full records of other routes: its markets decode as types::Market, its tags as types::Tag and
 * its series as types::SeriesInfo, so a change to any of those types changes how an event decodes.
 * The table lists each of the 81 members once, in declaration order. Most keys are camelCase forms
 * of the member names; the exceptions are noted below.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tessivar_gamma/types/market.hpp"
#include "tessivar_gamma/types/series_info.hpp"
#include "tessivar_gamma/types/tag.hpp"

namespace tessivar_gamma::types {

// One event: a titled group of markets. Dates and times stay the text the exchange sent.
struct Event {
    // The only member held neither in an optional nor in a list; ids are text here, as in Comment.
    std::string id;
    std::optional<std::string> ticker;
    std::optional<std::string> slug;
    std::optional<std::string> title;
    std::optional<std::string> subtitle;
    std::optional<std::string> description;
    std::optional<std::string> resolution_source;
    std::optional<std::string> start_date;
    std::optional<std::string> creation_date;
    std::optional<std::string> end_date;
    std::optional<std::string> image;
    std::optional<std::string> icon;
    std::optional<std::string> start_date_iso;
    std::optional<std::string> end_date_iso;
    std::optional<bool> active;
    std::optional<bool> closed;
    std::optional<bool> archived;
    // Named new_ because new is a C++ keyword; the table reads it from the key "new".
    std::optional<bool> new_;
    std::optional<bool> featured;
    std::optional<bool> restricted;
    std::optional<double> liquidity;
    std::optional<double> open_interest;
    std::optional<std::string> sort_by;
    std::optional<std::string> category;
    std::optional<std::string> subcategory;
    std::optional<bool> is_template;
    // template_variables, like carousel_map further down, stays a single string rather than a
    // parsed structure.
    std::optional<std::string> template_variables;
    // Its key is published_at, in snake_case, the one key of this table that is not camelCase.
    std::optional<std::string> published_at;
    std::optional<std::string> created_by;
    std::optional<std::string> updated_by;
    std::optional<std::string> created_at;
    std::optional<std::string> updated_at;
    std::optional<bool> comments_enabled;
    std::optional<double> competitive;
    // The keys spell the period without a separator, e.g. volume_24hr reads volume24hr and
    // volume_1wk reads volume1wk.
    std::optional<double> volume_24hr;
    std::optional<double> volume_1wk;
    std::optional<double> volume_1mo;
    std::optional<double> volume_1yr;
    std::optional<std::string> featured_image;
    std::optional<std::string> disqus_thread;
    std::optional<std::string> parent_event;
    std::optional<bool> enable_order_book;
    // Read from liquidityAmm and liquidityClob, apart from the liquidity member above.
    std::optional<double> liquidity_amm;
    std::optional<double> liquidity_clob;
    std::optional<bool> neg_risk;
    // The key is negRiskMarketId with Id, whereas the comment tables use ID, e.g. parentEntityID.
    std::optional<std::string> neg_risk_market_id;
    // An int64, unlike the double-valued liquidity and volume members.
    std::optional<std::int64_t> neg_risk_fee_bips;
    // sub_events, markets, tags and series are the only lists and the only four members the table
    // marks defaulted; sub_events holds plain strings.
    std::vector<std::string> sub_events;
    std::vector<Market> markets;
    std::vector<Tag> tags;
    // Holds SeriesInfo, not the SeriesData that the series routes decode, so an embedded series
    // and a fetched one are separate types.
    std::vector<SeriesInfo> series;
    std::optional<bool> cyom;
    std::optional<std::string> closed_time;
    std::optional<bool> show_all_outcomes;
    std::optional<bool> show_market_images;
    std::optional<bool> automatically_resolved;
    std::optional<bool> enable_neg_risk;
    std::optional<bool> automatically_active;
    // The sports fields event_date, start_time, series_slug, score, elapsed and period are all
    // text; event_week is the one integer among them.
    std::optional<std::string> event_date;
    std::optional<std::string> start_time;
    std::optional<std::int64_t> event_week;
    std::optional<std::string> series_slug;
    std::optional<std::string> score;
    std::optional<std::string> elapsed;
    std::optional<std::string> period;
    std::optional<bool> live;
    std::optional<bool> ended;
    std::optional<std::string> finished_timestamp;
    std::optional<std::string> gmp_chart_mode;
    // Signed and optional here, while the count routes answer through CountResponse with an
    // unsigned count.
    std::optional<std::int64_t> tweet_count;
    std::optional<std::int64_t> featured_order;
    std::optional<bool> estimate_value;
    std::optional<bool> cant_estimate;
    // Both main lines are doubles, read from spreadsMainLine and totalsMainLine.
    std::optional<double> spreads_main_line;
    std::optional<double> totals_main_line;
    std::optional<std::string> carousel_map;
    std::optional<bool> pending_deployment;
    std::optional<bool> deploying;
    std::optional<std::string> deploying_timestamp;
    std::optional<std::string> schedule_deployment_timestamp;
    std::optional<std::string> game_status;
};

}  // namespace tessivar_gamma::types

namespace tessivar_core::json {
// clang-format off
template <>
inline constexpr auto record_fields<tessivar_gamma::types::Event> = [] {
    using R = tessivar_gamma::types::Event;
    // Only the four list entries carry defaulted; every other field line has just a key and a
    // member pointer.
    return fields("Event",
        field("id", &R::id),
        field("ticker", &R::ticker),
        field("slug", &R::slug),
        field("title", &R::title),
        field("subtitle", &R::subtitle),
        field("description", &R::description),
        field("resolutionSource", &R::resolution_source),
        field("startDate", &R::start_date),
        field("creationDate", &R::creation_date),
        field("endDate", &R::end_date),
        field("image", &R::image),
        field("icon", &R::icon),
        field("startDateIso", &R::start_date_iso),
        field("endDateIso", &R::end_date_iso),
        field("active", &R::active),
        field("closed", &R::closed),
        field("archived", &R::archived),
        field("new", &R::new_),
        field("featured", &R::featured),
        field("restricted", &R::restricted),
        field("liquidity", &R::liquidity),
        field("openInterest", &R::open_interest),
        field("sortBy", &R::sort_by),
        field("category", &R::category),
        field("subcategory", &R::subcategory),
        field("isTemplate", &R::is_template),
        field("templateVariables", &R::template_variables),
        field("published_at", &R::published_at),
        field("createdBy", &R::created_by),
        field("updatedBy", &R::updated_by),
        field("createdAt", &R::created_at),
        field("updatedAt", &R::updated_at),
        field("commentsEnabled", &R::comments_enabled),
        field("competitive", &R::competitive),
        field("volume24hr", &R::volume_24hr),
        field("volume1wk", &R::volume_1wk),
        field("volume1mo", &R::volume_1mo),
        field("volume1yr", &R::volume_1yr),
        field("featuredImage", &R::featured_image),
        field("disqusThread", &R::disqus_thread),
        field("parentEvent", &R::parent_event),
        field("enableOrderBook", &R::enable_order_book),
        field("liquidityAmm", &R::liquidity_amm),
        field("liquidityClob", &R::liquidity_clob),
        field("negRisk", &R::neg_risk),
        field("negRiskMarketId", &R::neg_risk_market_id),
        field("negRiskFeeBips", &R::neg_risk_fee_bips),
        field("subEvents", &R::sub_events, defaulted),
        field("markets", &R::markets, defaulted),
        field("tags", &R::tags, defaulted),
        field("series", &R::series, defaulted),
        field("cyom", &R::cyom),
        field("closedTime", &R::closed_time),
        field("showAllOutcomes", &R::show_all_outcomes),
        field("showMarketImages", &R::show_market_images),
        field("automaticallyResolved", &R::automatically_resolved),
        field("enableNegRisk", &R::enable_neg_risk),
        field("automaticallyActive", &R::automatically_active),
        field("eventDate", &R::event_date),
        field("startTime", &R::start_time),
        field("eventWeek", &R::event_week),
        field("seriesSlug", &R::series_slug),
        field("score", &R::score),
        field("elapsed", &R::elapsed),
        field("period", &R::period),
        field("live", &R::live),
        field("ended", &R::ended),
        field("finishedTimestamp", &R::finished_timestamp),
        field("gmpChartMode", &R::gmp_chart_mode),
        field("tweetCount", &R::tweet_count),
        field("featuredOrder", &R::featured_order),
        field("estimateValue", &R::estimate_value),
        field("cantEstimate", &R::cant_estimate),
        field("spreadsMainLine", &R::spreads_main_line),
        field("totalsMainLine", &R::totals_main_line),
        field("carouselMap", &R::carousel_map),
        field("pendingDeployment", &R::pending_deployment),
        field("deploying", &R::deploying),
        field("deployingTimestamp", &R::deploying_timestamp),
        field("scheduleDeploymentTimestamp", &R::schedule_deployment_timestamp),
        field("gameStatus", &R::game_status));
}();
// clang-format on
}  // namespace tessivar_core::json
