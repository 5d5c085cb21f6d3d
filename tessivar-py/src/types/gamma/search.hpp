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
// clang-format off
template <>
inline constexpr auto record_class<tessivar_gamma::api::search::SearchResponse> = [] {
    using R = tessivar_gamma::api::search::SearchResponse;
    return properties("SearchResponse",
        property("profiles", &R::profiles),
        property("events", &R::events),
        property("tags", &R::tags));
}();
template <>
inline constexpr auto record_class<tessivar_gamma::api::search::SearchProfile> = [] {
    using R = tessivar_gamma::api::search::SearchProfile;
    return properties("SearchProfile",
        property("name", &R::name),
        property("display_username_public", &R::display_username_public),
        property("profile_image", &R::profile_image),
        property("pseudonym", &R::pseudonym),
        property("bio", &R::bio),
        property("proxy_wallet", &R::proxy_wallet));
}();
template <>
inline constexpr auto record_class<tessivar_py::types::gamma::Cursor> = [] {
    using R = tessivar_py::types::gamma::Cursor;
    return properties("Cursor",
        property("next_cursor", &R::next_cursor));
}();
// clang-format on
}  // namespace tessivar_py::frame
