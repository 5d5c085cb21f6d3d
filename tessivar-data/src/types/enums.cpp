/*
 * Gives the query-string text of trade sides and activity kinds, taken from their JSON wire names.
 */
#include "tessivar_data/types/activity_type.hpp"
#include "tessivar_data/types/trade_side.hpp"

namespace tessivar_data::types {

std::string query_text(TradeSide side) {
    return std::string(tessivar_core::json::wire_name(side));
}

std::optional<std::string_view> query_value(ActivityType kind) {
    // Unknown has no text to send, so callers skip it.
    if (kind == ActivityType::Unknown) return std::nullopt;
    return tessivar_core::json::wire_name(kind);
}

}  // namespace tessivar_data::types
