// SportMetadata and Team.
#pragma once

#include "frame/record.hpp"
#include "tessivar_gamma/types/sport_metadata.hpp"
#include "tessivar_gamma/types/team.hpp"

namespace tessivar_py::frame {
// clang-format off
// "createdAt" has no property; it shows only in the dict and the JSON text.
template <>
inline constexpr auto record_class<tessivar_gamma::types::SportMetadata> = [] {
    using R = tessivar_gamma::types::SportMetadata;
    return properties("SportMetadata",
        property("id", &R::id),
        property("sport", &R::sport),
        property("image", &R::image),
        property("resolution", &R::resolution),
        property("ordering", &R::ordering),
        property("tags", &R::tags),
        property("series", &R::series));
}();
template <>
inline constexpr auto record_class<tessivar_gamma::types::Team> = [] {
    using R = tessivar_gamma::types::Team;
    return properties("Team",
        property("id", &R::id),
        property("name", &R::name),
        property("league", &R::league),
        property("record", &R::record),
        property("logo", &R::logo),
        property("abbreviation", &R::abbreviation),
        property("alias", &R::alias),
        property("created_at", &R::created_at),
        property("updated_at", &R::updated_at));
}();
// clang-format on
}  // namespace tessivar_py::frame
