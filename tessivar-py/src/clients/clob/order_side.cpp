#include "clients/clob/order_side.hpp"

#include <string>

namespace tessivar_py::clients::clob {

using tessivar_clob::types::OrderSide;

namespace {

// The text upper-cased as far as it matters for "BUY" and "SELL"; empty when it can
// match neither. Under full Unicode case mapping only a to z and the long s (U+017F,
// upper case S) become letters of those two words: every other character either maps
// to something else or, like the sharp s, expands to "SS", which neither word holds.
std::string upper_for_sides(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c >= 'a' && c <= 'z') {
            out += static_cast<char>(c - 'a' + 'A');
        } else if (c >= 'A' && c <= 'Z') {
            out += c;
        } else if (text.substr(i, 2) == "\xC5\xBF") {
            out += 'S';
            ++i;
        } else {
            return {};
        }
    }
    return out;
}

}  // namespace

tessivar_core::Result<OrderSide, frame::PyErrValue> parse_order_side(std::string_view text) {
    const std::string upper = upper_for_sides(text);
    if (upper == "BUY") return OrderSide::Buy;
    if (upper == "SELL") return OrderSide::Sell;
    return tessivar_core::Unexpected(frame::PyErrValue::value_error(
        "invalid value '" + std::string(text) + "', expected one of: BUY, SELL"));
}

}  // namespace tessivar_py::clients::clob
