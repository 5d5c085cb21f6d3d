// SearchResponse, SearchProfile and Cursor.
#pragma once

#include "frame/record.hpp"
#include "tessivar_gamma/api/search.hpp"

namespace tessivar_py::types::gamma {

// The record behind `Cursor`, which no answer fills.
struct Cursor {
    std::optional<std::string> next_cursor;
};

}  // namespace tessivar_py::types::gamma

namespace tessivar_core::json {
template <>
inline constexpr auto record_fields<tessivar_py::types::gamma::Cursor> =
    fields("Cursor", field("nextCursor", &tessivar_py::types::gamma::Cursor::next_cursor));
}  // namespace tessivar_core::json

namespace tessivar_py::frame {
template <>
inline constexpr auto record_class<tessivar_gamma::api::search::SearchResponse> =
    all_properties("SearchResponse");
template <>
inline constexpr auto record_class<tessivar_gamma::api::search::SearchProfile> =
    all_properties("SearchProfile");
template <>
inline constexpr auto record_class<tessivar_py::types::gamma::Cursor> = all_properties("Cursor");
}  // namespace tessivar_py::frame
