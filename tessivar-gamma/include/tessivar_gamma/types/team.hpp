#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "tessivar_core/datetime.hpp"
#include "tessivar_core/json/record.hpp"

namespace tessivar_gamma::types {

// One sports team. Its two date-times are instants in UTC; the offset sent is not kept.
struct Team {
    std::int64_t id = 0;
    std::optional<std::string> name;
    std::optional<std::string> league;
    std::optional<std::string> record;
    std::optional<std::string> logo;
    std::optional<std::string> abbreviation;
    std::optional<std::string> alias;
    std::optional<tessivar_core::DateTime> created_at;
    std::optional<tessivar_core::DateTime> updated_at;
};

}  // namespace tessivar_gamma::types

namespace tessivar_core::json {
// clang-format off
template <>
inline constexpr auto record_fields<tessivar_gamma::types::Team> = [] {
    using R = tessivar_gamma::types::Team;
    return fields("Team",
        field("id", &R::id),
        field("name", &R::name),
        field("league", &R::league),
        field("record", &R::record),
        field("logo", &R::logo),
        field("abbreviation", &R::abbreviation),
        field("alias", &R::alias),
        field("createdAt", &R::created_at),
        field("updatedAt", &R::updated_at));
}();
// clang-format on
}  // namespace tessivar_core::json
