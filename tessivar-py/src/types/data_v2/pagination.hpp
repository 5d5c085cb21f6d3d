#pragma once

#include "frame/record.hpp"
#include "tessivar_data/v2/envelope.hpp"

// The class of the paging state of a Data API v2 page.
namespace tessivar_py::frame {
// clang-format off
template <>
inline constexpr auto record_class<tessivar_data::v2::envelope::Pagination> = [] {
    using R = tessivar_data::v2::envelope::Pagination;
    return properties("Pagination",
        property("has_more", &R::has_more),
        property("limit", &R::limit),
        property("next_cursor", &R::next_cursor),
        property("offset", &R::offset));
}();
// clang-format on
}  // namespace tessivar_py::frame
