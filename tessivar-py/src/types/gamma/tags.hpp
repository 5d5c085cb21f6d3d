// Tag, RelatedTag and CountResponse.
#pragma once

#include "frame/record.hpp"
#include "tessivar_gamma/types/count_response.hpp"
#include "tessivar_gamma/types/tag.hpp"

namespace tessivar_py::frame {
// clang-format off
template <>
inline constexpr auto record_class<tessivar_gamma::types::Tag> = [] {
    using R = tessivar_gamma::types::Tag;
    // published_at, created_by and updated_by get no property. The other eight follow the order of
    // tag_fields in tags.cpp.
    return properties("Tag",
        left_out(&R::published_at, &R::created_by, &R::updated_by),
        property("id", &R::id),
        property("slug", &R::slug),
        property("label", &R::label),
        property("force_show", &R::force_show),
        property("force_hide", &R::force_hide),
        property("is_carousel", &R::is_carousel),
        property("created_at", &R::created_at),
        property("updated_at", &R::updated_at));
}();
template <>
inline constexpr auto record_class<tessivar_gamma::types::RelatedTag> = [] {
    using R = tessivar_gamma::types::RelatedTag;
    // There is no left_out list here. Both ID properties take exact_key, and tags.cpp pairs them
    // with the keys "tagID" and "relatedTagID".
    return properties("RelatedTag",
        property("id", &R::id),
        property("tag_id", &R::tag_id, exact_key),
        property("related_tag_id", &R::related_tag_id, exact_key),
        property("rank", &R::rank));
}();
// clang-format on
template <>
inline constexpr auto record_class<tessivar_gamma::types::CountResponse> =
    all_properties("CountResponse");
}  // namespace tessivar_py::frame
