#include "tessivar_data/types/allowance.hpp"

#include <utility>

#include "tessivar_core/overload.hpp"

namespace tessivar_data::types {

Allowance Allowance::from_text(std::string_view text) {
    if (text == "max") return {Max{}};
    // Plain notation only: an exponent form is no amount the exchange writes, so it stays text.
    if (auto d = tessivar_core::Decimal::parse(text)) return {*d};
    return {std::string(text)};
}

}  // namespace tessivar_data::types

namespace tessivar_core::json {

bool Codec<tessivar_data::types::Allowance>::read(Reader& r, tessivar_data::types::Allowance& out) {
    std::string_view text;
    if (!r.read_str(text)) return false;
    out = tessivar_data::types::Allowance::from_text(text);
    return true;
}

Value Codec<tessivar_data::types::Allowance>::write(const tessivar_data::types::Allowance& v) {
    return std::visit(tessivar_core::Overload{
                          [](tessivar_data::types::Allowance::Max) { return Value(nullptr); },
                          [](const tessivar_core::Decimal& d) { return Value(d.to_string()); },
                          [](const std::string& s) { return Value(s); },
                      },
                      v.amount);
}

}  // namespace tessivar_core::json
