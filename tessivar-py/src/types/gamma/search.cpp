// SearchResponse, SearchProfile and Cursor.
#include "types/gamma/records.hpp"

namespace tessivar_py::types::gamma {

using frame::Field;

namespace {

constexpr Field search_response_fields[] = {{"profiles"}, {"events"}, {"tags"}};

constexpr Field search_profile_fields[] = {
    {"name"},         {"display_username_public"}, {"profile_image"}, {"pseudonym"}, {"bio"},
    {"proxy_wallet"},
};

// Registered with its property, though no answer fills one.
constexpr Field cursor_fields[] = {{"next_cursor"}};

}  // namespace

constinit frame::RecordClass search_response{"SearchResponse", search_response_fields};
constinit frame::RecordClass search_profile{"SearchProfile", search_profile_fields};
constinit frame::RecordClass cursor{"Cursor", cursor_fields};

}  // namespace tessivar_py::types::gamma
