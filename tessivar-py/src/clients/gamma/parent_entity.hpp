#pragma once
#include <string_view>

#include "frame/task.hpp"
#include "tessivar_gamma/types/parent_entity_type.hpp"

namespace tessivar_py::clients::gamma {

// The parent-entity kind a comment listing filters by: the text upper-cased by
// Unicode's full case mapping must read "EVENT", "SERIES" or "PERPSASSET";
// otherwise ValueError "invalid value '{text}', expected one of: EVENT, SERIES,
// PERPSASSET". Never gives `Unknown`. Needs no interpreter lock.
frame::Outcome<tessivar_gamma::types::ParentEntityType> parse_parent_entity_type(
    std::string_view text);

}  // namespace tessivar_py::clients::gamma
