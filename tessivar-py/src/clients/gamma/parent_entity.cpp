#include "clients/gamma/parent_entity.hpp"

#include "frame/choice.hpp"

namespace tessivar_py::clients::gamma {

using tessivar_gamma::types::ParentEntityType;

frame::Outcome<ParentEntityType> parse_parent_entity_type(std::string_view text) {
    static constexpr frame::Choices<ParentEntityType, 3> kinds{
        {"EVENT", "SERIES", "PERPSASSET"},
        {ParentEntityType::Event, ParentEntityType::Series, ParentEntityType::PerpsAsset}};
    return kinds(text);
}

}  // namespace tessivar_py::clients::gamma
