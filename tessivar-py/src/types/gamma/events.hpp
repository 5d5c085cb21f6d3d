// Event and SeriesInfo, the series summary inside an event.
#pragma once

#include "frame/record.hpp"
#include "tessivar_gamma/types/event.hpp"
#include "tessivar_gamma/types/series_info.hpp"

namespace tessivar_py::frame {
// clang-format off
template <>
inline constexpr auto record_class<tessivar_gamma::types::Event> = [] {
    using R = tessivar_gamma::types::Event;
    // Builds the Python class for Event. Members passed to left_out get no property; the
    // SportMetadata note says of its own left-out created_at that such a member still shows in the
    // dict and the JSON text. Each property pairs a Python name with a member, and none here takes
    // exact_key. markets, tags and series hold nested records, which records.hpp says reach Python
    // as plain dicts inside the event. series carries the SeriesInfo summary that is classed
    // below.
    return properties("Event",
        left_out(&R::resolution_source, &R::creation_date, &R::start_date_iso, &R::end_date_iso,
                 &R::new_, &R::sort_by, &R::subcategory, &R::is_template, &R::template_variables,
                 &R::published_at, &R::created_by, &R::updated_by, &R::volume_1yr,
                 &R::featured_image, &R::disqus_thread, &R::parent_event, &R::enable_order_book,
                 &R::liquidity_amm, &R::liquidity_clob, &R::neg_risk_fee_bips, &R::sub_events,
                 &R::cyom, &R::closed_time, &R::show_all_outcomes, &R::show_market_images,
                 &R::automatically_resolved, &R::enable_neg_risk, &R::automatically_active,
                 &R::event_date, &R::start_time, &R::event_week, &R::series_slug, &R::score,
                 &R::elapsed, &R::period, &R::live, &R::ended, &R::finished_timestamp,
                 &R::gmp_chart_mode, &R::tweet_count, &R::featured_order, &R::estimate_value,
                 &R::cant_estimate, &R::spreads_main_line, &R::totals_main_line, &R::carousel_map,
                 &R::pending_deployment, &R::deploying, &R::deploying_timestamp,
                 &R::schedule_deployment_timestamp, &R::game_status),
        property("id", &R::id),
        property("ticker", &R::ticker),
        property("slug", &R::slug),
        property("title", &R::title),
        property("subtitle", &R::subtitle),
        property("description", &R::description),
        property("start_date", &R::start_date),
        property("end_date", &R::end_date),
        property("image", &R::image),
        property("icon", &R::icon),
        property("active", &R::active),
        property("closed", &R::closed),
        property("archived", &R::archived),
        property("featured", &R::featured),
        property("restricted", &R::restricted),
        property("liquidity", &R::liquidity),
        property("open_interest", &R::open_interest),
        property("volume_24hr", &R::volume_24hr),
        property("volume_1wk", &R::volume_1wk),
        property("volume_1mo", &R::volume_1mo),
        property("markets", &R::markets),
        property("tags", &R::tags),
        property("series", &R::series),
        property("neg_risk", &R::neg_risk),
        property("neg_risk_market_id", &R::neg_risk_market_id),
        property("created_at", &R::created_at),
        property("updated_at", &R::updated_at),
        property("category", &R::category),
        property("comments_enabled", &R::comments_enabled),
        property("competitive", &R::competitive));
}();
// SeriesInfo is specialized in the same header as Event, so wherever events.hpp is included both
// classes are known together. records.hpp pulls this header in with the other Gamma records.
template <>
inline constexpr auto record_class<tessivar_gamma::types::SeriesInfo> = [] {
    using R = tessivar_gamma::types::SeriesInfo;
    // Thirteen members are left out and thirteen are kept as properties. Unlike Event, this
    // summary gives no property to created_at, updated_at, featured, restricted, comments_enabled
    // or competitive. No property here uses exact_key.
    return properties("SeriesInfo",
        left_out(&R::layout, &R::new_, &R::featured, &R::restricted, &R::published_at,
                 &R::created_by, &R::updated_by, &R::created_at, &R::updated_at,
                 &R::comments_enabled, &R::competitive, &R::start_date, &R::requires_translation),
        property("id", &R::id),
        property("slug", &R::slug),
        property("title", &R::title),
        property("ticker", &R::ticker),
        property("series_type", &R::series_type),
        property("recurrence", &R::recurrence),
        property("image", &R::image),
        property("icon", &R::icon),
        property("active", &R::active),
        property("closed", &R::closed),
        property("archived", &R::archived),
        property("volume_24hr", &R::volume_24hr),
        property("comment_count", &R::comment_count));
}();
// clang-format on
}  // namespace tessivar_py::frame
