/*
 * Declares a series together with the events that belong to it, and registers the series' wire-key
 * table for the json layer. Events reuse the Event record from event.hpp, so one series answer
 * nests whole events.
 */
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "tessivar_core/json/record.hpp"
#include "tessivar_gamma/types/event.hpp"

namespace tessivar_gamma::types {

// One series with the events that belong to it. Its tags are plain texts, not tag records.
struct SeriesData {
    std::string id;
    std::string slug;
    std::string title;
    std::optional<std::string> description;
    std::optional<std::string> image;
    std::optional<std::string> icon;
    // These three flags are plain bools that start false, unlike the optional flags of SeriesInfo.
    // The record cannot tell a false flag from one that was never set.
    bool active = false;
    bool closed = false;
    bool archived = false;
    std::vector<std::string> tags;
    std::optional<double> volume;
    std::optional<double> liquidity;
    std::vector<Event> events;
    // This is text here, while Market holds `competitive` as a double.
    std::optional<std::string> competitive;
};

}  // namespace tessivar_gamma::types

namespace tessivar_core::json {
// clang-format off
template <>
inline constexpr auto record_fields<tessivar_gamma::types::SeriesData> = [] {
    using R = tessivar_gamma::types::SeriesData;
    // Only `tags` and `events` carry `defaulted` in this table.
    return fields("SeriesData",
        field("id", &R::id),
        field("slug", &R::slug),
        field("title", &R::title),
        field("description", &R::description),
        field("image", &R::image),
        field("icon", &R::icon),
        field("active", &R::active),
        field("closed", &R::closed),
        field("archived", &R::archived),
        field("tags", &R::tags, defaulted),
        field("volume", &R::volume),
        field("liquidity", &R::liquidity),
        field("events", &R::events, defaulted),
        field("competitive", &R::competitive));
}();
// clang-format on
}  // namespace tessivar_core::json
