#pragma once
#include <optional>
#include <string_view>

#include "tessivar_core/json/enum.hpp"

namespace tessivar_gamma::types {

// The kind of entity a comment hangs under. Kinds the exchange adds later read as
// `Unknown` rather than failing the whole answer.
enum class ParentEntityType { Event, Series, PerpsAsset, Unknown };

// The query value of the kind; `Unknown` has none, so a filter by it sends nothing.
std::optional<std::string_view> query_value(ParentEntityType kind);

}  // namespace tessivar_gamma::types

namespace tessivar_core::json {
template <>
inline constexpr auto enum_wire<tessivar_gamma::types::ParentEntityType> = [] {
    using K = tessivar_gamma::types::ParentEntityType;
    return wire_names<K>(
        {{K::Event, "Event"}, {K::Series, "Series"}, {K::PerpsAsset, "PerpsAsset"}}, K::Unknown,
        "Unknown", OtherValue::InvalidType);
}();
}  // namespace tessivar_core::json
