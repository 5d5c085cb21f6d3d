/*
 * Gives a parent entity kind's wire name for a query, or no value for Unknown.
 */
#include "tessivar_gamma/types/parent_entity_type.hpp"

namespace tessivar_gamma::types {

std::optional<std::string_view> query_value(ParentEntityType kind) {
    if (kind == ParentEntityType::Unknown) return std::nullopt;
    return tessivar_core::json::wire_name(kind);
}

}  // namespace tessivar_gamma::types
