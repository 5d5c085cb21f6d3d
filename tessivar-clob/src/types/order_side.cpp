/*
 * Maps OrderSide to and from the wire texts BUY and SELL. The JSON codec accepts only those exact
 * strings, so lower-case buy is reported as an invalid value that lists the expected choices.
 */
#include "tessivar_clob/types/order_side.hpp"

#include "tessivar_core/json/reader.hpp"

namespace tessivar_clob::types {

std::string_view to_string(OrderSide side) {
    return side == OrderSide::Buy ? "BUY" : "SELL";
}

}  // namespace tessivar_clob::types

namespace tessivar_core::json {

bool Codec<tessivar_clob::types::OrderSide>::read(Reader& r, tessivar_clob::types::OrderSide& out) {
    using tessivar_clob::types::OrderSide;
    constexpr std::string_view expecting = "one of `BUY`, `SELL`";
    std::string_view text;
    if (!r.read_str(text, expecting)) return false;
    if (text == "BUY" || text == "SELL") {
        out = text == "BUY" ? OrderSide::Buy : OrderSide::Sell;
        return true;
    }
    return r.invalid_value(describe_string(text), expecting);
}

}  // namespace tessivar_core::json
