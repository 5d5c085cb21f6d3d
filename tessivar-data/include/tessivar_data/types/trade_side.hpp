#pragma once
#include <string>

#include "tessivar_core/json/enum.hpp"

namespace tessivar_data::types {

// The side of a trade. Any text the exchange sends besides "BUY" and "SELL" reads as
// `Unknown`, which keeps nothing of it and is written "UNKNOWN".
enum class TradeSide { Buy, Sell, Unknown };

// The query value: "BUY", "SELL", or "UNKNOWN" for the catch-all.
std::string query_text(TradeSide side);

}  // namespace tessivar_data::types

namespace tessivar_core::json {
template <>
inline constexpr auto enum_wire<tessivar_data::types::TradeSide> = [] {
    using S = tessivar_data::types::TradeSide;
    return wire_names<S>({{S::Buy, "BUY"}, {S::Sell, "SELL"}}, S::Unknown, "UNKNOWN");
}();
}  // namespace tessivar_core::json
