/*
 * Declares the sport record and registers its wire-key table for the json layer. Only `id` and
 * `sport` are non-optional, and no entry is marked `defaulted`.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "tessivar_core/json/record.hpp"

namespace tessivar_gamma::types {

// One sport. `tags`, `series` and `createdAt` are single texts kept as sent.
struct SportMetadata {
    // The id is an unsigned number starting at 0, unlike the text ids of Market, Tag and the
    // series records.
    std::uint64_t id = 0;
    std::string sport;
    std::optional<std::string> image;
    std::optional<std::string> resolution;
    std::optional<std::string> ordering;
    std::optional<std::string> tags;
    std::optional<std::string> series;
    // This is read from "createdAt" as plain text.
    std::optional<std::string> created_at;
};

}  // namespace tessivar_gamma::types

namespace tessivar_core::json {
// clang-format off
template <>
inline constexpr auto record_fields<tessivar_gamma::types::SportMetadata> = [] {
    using R = tessivar_gamma::types::SportMetadata;
    // The table has one entry per member, in declaration order.
    return fields("SportMetadata",
        field("id", &R::id),
        field("sport", &R::sport),
        field("image", &R::image),
        field("resolution", &R::resolution),
        field("ordering", &R::ordering),
        field("tags", &R::tags),
        field("series", &R::series),
        field("createdAt", &R::created_at));
}();
// clang-format on
}  // namespace tessivar_core::json
