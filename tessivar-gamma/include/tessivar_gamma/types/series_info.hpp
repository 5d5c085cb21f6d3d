/*
 * Declares the shorter series record that an event carries, and registers its wire-key table for
 * the json layer. Only `id`, `slug` and `title` are plain strings. Every other member is optional,
 * so a partial summary still fills the record.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "tessivar_core/json/record.hpp"

namespace tessivar_gamma::types {

// The summary of a series that an event carries.
struct SeriesInfo {
    std::string id;
    std::string slug;
    std::string title;
    std::optional<std::string> ticker;
    std::optional<std::string> series_type;
    std::optional<std::string> recurrence;
    std::optional<std::string> image;
    std::optional<std::string> icon;
    std::optional<std::string> layout;
    std::optional<bool> active;
    std::optional<bool> closed;
    std::optional<bool> archived;
    // The trailing underscore is needed because `new` is a C++ keyword. The table maps it back to
    // the wire key "new".
    std::optional<bool> new_;
    std::optional<bool> featured;
    std::optional<bool> restricted;
    std::optional<std::string> published_at;
    // `created_by` and `updated_by` are text here, while Market reads the same keys as 64-bit
    // integers and Tag reads them as unsigned integers.
    std::optional<std::string> created_by;
    std::optional<std::string> updated_by;
    std::optional<std::string> created_at;
    std::optional<std::string> updated_at;
    std::optional<bool> comments_enabled;
    // This is text here, while Market reads "competitive" as a double.
    std::optional<std::string> competitive;
    // This is a double, like Market's `volume_24hr`, read from the key "volume24hr".
    std::optional<double> volume_24hr;
    // The start date stays text, with no date parsing.
    std::optional<std::string> start_date;
    std::optional<std::int64_t> comment_count;
    std::optional<bool> requires_translation;
};

}  // namespace tessivar_gamma::types

namespace tessivar_core::json {
// clang-format off
template <>
inline constexpr auto record_fields<tessivar_gamma::types::SeriesInfo> = [] {
    using R = tessivar_gamma::types::SeriesInfo;
    // No entry in this table is marked `defaulted`. The key order matches the declaration order.
    return fields("SeriesInfo",
        field("id", &R::id),
        field("slug", &R::slug),
        field("title", &R::title),
        field("ticker", &R::ticker),
        field("seriesType", &R::series_type),
        field("recurrence", &R::recurrence),
        field("image", &R::image),
        field("icon", &R::icon),
        field("layout", &R::layout),
        field("active", &R::active),
        field("closed", &R::closed),
        field("archived", &R::archived),
        field("new", &R::new_),
        field("featured", &R::featured),
        field("restricted", &R::restricted),
        field("publishedAt", &R::published_at),
        field("createdBy", &R::created_by),
        field("updatedBy", &R::updated_by),
        field("createdAt", &R::created_at),
        field("updatedAt", &R::updated_at),
        field("commentsEnabled", &R::comments_enabled),
        field("competitive", &R::competitive),
        field("volume24hr", &R::volume_24hr),
        field("startDate", &R::start_date),
        field("commentCount", &R::comment_count),
        field("requiresTranslation", &R::requires_translation));
}();
// clang-format on
}  // namespace tessivar_core::json
