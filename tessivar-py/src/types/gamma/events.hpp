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
    return properties("Event",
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
template <>
inline constexpr auto record_class<tessivar_gamma::types::SeriesInfo> = [] {
    using R = tessivar_gamma::types::SeriesInfo;
    return properties("SeriesInfo",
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
