// SeriesData, one series with its events.
#pragma once

#include "frame/record.hpp"
#include "tessivar_gamma/types/series_data.hpp"

namespace tessivar_py::frame {
// clang-format off
template <>
inline constexpr auto record_class<tessivar_gamma::types::SeriesData> = [] {
    using R = tessivar_gamma::types::SeriesData;
    return properties("SeriesData",
        property("id", &R::id),
        property("slug", &R::slug),
        property("title", &R::title),
        property("description", &R::description),
        property("image", &R::image),
        property("icon", &R::icon),
        property("active", &R::active),
        property("closed", &R::closed),
        property("archived", &R::archived),
        property("tags", &R::tags),
        property("volume", &R::volume),
        property("liquidity", &R::liquidity),
        property("events", &R::events),
        property("competitive", &R::competitive));
}();
// clang-format on
}  // namespace tessivar_py::frame
