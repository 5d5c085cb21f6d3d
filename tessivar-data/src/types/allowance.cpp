/*
 * Reads and writes an approval allowance that is the literal max, a decimal amount, or any other
 * text kept exactly as sent.
 */
#include "tessivar_data/types/allowance.hpp"

#include "tessivar_core/overload.hpp"

namespace tessivar_data::types {

Allowance Allowance::from_text(std::string_view text) {
    // Checked first, so max never reaches the decimal parser.
    if (text == "max") return Maximum{};
    if (auto amount = tessivar_core::Decimal::parse(text)) return *amount;
    // Text that is neither keeps its exact form instead of failing.
    return Text(text);
}

tessivar_core::json::Value Allowance::to_json() const {
    using tessivar_core::json::Value;
    return std::visit(tessivar_core::Overload{
                          // Written as sent: null would read as no approval at all.
                          [](const Maximum&) { return Value("max"); },
                          [](const Amount& amount) { return Value(amount.to_string()); },
                          [](const Text& text) { return Value(text); },
                      },
                      case_);
}

}  // namespace tessivar_data::types
