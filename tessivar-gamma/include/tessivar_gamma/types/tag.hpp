/*
 * Declares the catalogue tag and the link record between two tags, and registers a wire-key table
 * for each with the json layer. Market holds Tag records in its `tags` vector.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "tessivar_core/json/record.hpp"

namespace tessivar_gamma::types {

// A label of the catalogue.
struct Tag {
    std::string id;
    std::string slug;
    std::string label;
    // `force_show` and `force_hide` are separate optional flags, and nothing in the record makes
    // them exclusive.
    std::optional<bool> force_show;
    std::optional<std::string> published_at;
    // The creator ids are unsigned 64-bit integers here, while Market reads the same keys as
    // signed and SeriesInfo reads them as text.
    std::optional<std::uint64_t> created_by;
    std::optional<std::uint64_t> updated_by;
    std::optional<std::string> created_at;
    std::optional<std::string> updated_at;
    std::optional<bool> force_hide;
    std::optional<bool> is_carousel;
};

// One link between a tag and a related tag. Only its id is needed in the array form.
struct RelatedTag {
    // The link's own id is text, while the two tag ids it joins are unsigned numbers.
    std::string id;
    std::optional<std::uint64_t> tag_id;
    std::optional<std::uint64_t> related_tag_id;
    std::optional<std::int64_t> rank;
};

}  // namespace tessivar_gamma::types

namespace tessivar_core::json {
// clang-format off
template <>
inline constexpr auto record_fields<tessivar_gamma::types::Tag> = [] {
    using R = tessivar_gamma::types::Tag;
    return fields("Tag",
        field("id", &R::id),
        field("slug", &R::slug),
        field("label", &R::label),
        field("forceShow", &R::force_show),
        field("publishedAt", &R::published_at),
        field("createdBy", &R::created_by),
        field("updatedBy", &R::updated_by),
        field("createdAt", &R::created_at),
        field("updatedAt", &R::updated_at),
        field("forceHide", &R::force_hide),
        field("isCarousel", &R::is_carousel));
}();
// clang-format on

// clang-format off
template <>
inline constexpr auto record_fields<tessivar_gamma::types::RelatedTag> = [] {
    using R = tessivar_gamma::types::RelatedTag;
    // The keys "tagID" and "relatedTagID" use a capital ID. All three optional entries carry
    // `defaulted`, unlike any entry in Tag's table.
    return fields("RelatedTag",
        field("id", &R::id),
        field("tagID", &R::tag_id, defaulted),
        field("relatedTagID", &R::related_tag_id, defaulted),
        field("rank", &R::rank, defaulted));
}();
// clang-format on
}  // namespace tessivar_core::json
