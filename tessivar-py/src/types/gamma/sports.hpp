// SportMetadata and Team.
#pragma once

#include "frame/record.hpp"
#include "tessivar_gamma/types/sport_metadata.hpp"
#include "tessivar_gamma/types/team.hpp"

namespace tessivar_py::frame {
// "createdAt" has no property; it shows only in the dict and the JSON text.
// clang-format off
template <>
inline constexpr auto record_class<tessivar_gamma::types::SportMetadata> = [] {
    using R = tessivar_gamma::types::SportMetadata;
    return properties("SportMetadata",
        left_out(&R::created_at),
        property("id", &R::id),
        property("sport", &R::sport),
        property("image", &R::image),
        property("resolution", &R::resolution),
        property("ordering", &R::ordering),
        property("tags", &R::tags),
        property("series", &R::series));
}();
// clang-format on
template <>
inline constexpr auto record_class<tessivar_gamma::types::Team> = all_properties("Team");
}  // namespace tessivar_py::frame
