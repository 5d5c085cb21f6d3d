/*
 * Reads a tick size that may arrive as a JSON string or number and stores it as text, writing
 * doubles with an explicit plus sign on a positive exponent.
 */
#include "tessivar_clob/api/markets/token_info.hpp"

#include <string_view>

namespace tessivar_clob::api::markets {

namespace json = tessivar_core::json;

std::string float_text(double value) {
    // The JSON reader's float text, but with a "+" before a positive exponent.
    std::string text = json::float_text(value);
    const auto e = text.find('e');
    // Example: "1e5" becomes "1e+5" while "1e-4" is left alone; text without an exponent is
    // unchanged.
    if (e != std::string::npos && text[e + 1] != '-') text.insert(e + 1, 1, '+');
    return text;
}

bool deserialize_tick_size(json::Reader& reader, std::string& out) {
    json::Value value;
    if (!reader.read_value(value)) return false;
    if (value.is_string()) {
        out = value.as_string();
    } else if (value.is_uint()) {
        out = std::to_string(value.as_uint());
    } else if (value.is_int()) {
        out = std::to_string(value.as_int());
    } else if (value.is_double()) {
        out = float_text(value.as_double());
    } else {
        // Any other JSON kind fails the read with this message.
        return reader.fail("expected string or number for tick size");
    }
    return true;
}

}  // namespace tessivar_clob::api::markets
