/*
 * Turns a comment filter's parent-entity text into a ParentEntityType by looking it up in a fixed
 * three-entry table through frame::parse_choice.
 */
#include "clients/gamma/parent_entity.hpp"

#include "frame/choice.hpp"

namespace tessivar_py::clients::gamma {

using tessivar_gamma::types::ParentEntityType;

frame::Outcome<ParentEntityType> parse_parent_entity_type(std::string_view text) {
    // Static constexpr: the table is built once at compile time, not on every call.
    static constexpr frame::Choice<ParentEntityType> kinds[] = {
        {"EVENT", ParentEntityType::Event},
        {"SERIES", ParentEntityType::Series},
        {"PERPSASSET", ParentEntityType::PerpsAsset},
    };
    return frame::parse_choice(text, kinds);
}

}  // namespace tessivar_py::clients::gamma
