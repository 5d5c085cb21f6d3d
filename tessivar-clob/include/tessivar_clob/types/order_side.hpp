#pragma once
#include <string>
#include <string_view>

#include "tessivar_core/json/codec.hpp"

namespace tessivar_clob::types {

// The side of an order: buy or sell.
enum class OrderSide { Buy, Sell };

// "BUY" or "SELL", the side's text on the wire.
std::string_view to_string(OrderSide side);

// The query value of a side, found by the core's QueryBuilder.
inline std::string query_text(OrderSide side) {
    return std::string(to_string(side));
}

}  // namespace tessivar_clob::types

namespace tessivar_core::json {

// A JSON string, "BUY" or "SELL" exactly.
template <>
struct Codec<tessivar_clob::types::OrderSide> {
    static bool read(Reader& r, tessivar_clob::types::OrderSide& out);
    static Value write(tessivar_clob::types::OrderSide side) {
        return Value(tessivar_clob::types::to_string(side));
    }
};

}  // namespace tessivar_core::json
