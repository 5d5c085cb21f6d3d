#pragma once
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

#include "tessivar_core/cases.hpp"
#include "tessivar_core/decimal.hpp"
#include "tessivar_core/json/codec.hpp"

namespace tessivar_data::types {

// The amount of one token approval, as the exchange sends it in a JSON string: "max",
// an exact decimal, or any other text, which is kept as received rather than refused.
// Where it is used it is optional: a missing or null amount is no Allowance at all.
class Allowance : public tessivar_core::Cases<Allowance> {
  public:
    // The text "max", exactly: an unlimited approval.
    struct Maximum {
        friend bool operator==(const Maximum&, const Maximum&) = default;
    };
    using Amount = tessivar_core::Decimal;
    using Text = std::string;
    using Case = std::variant<Maximum, Amount, Text>;

    // An empty text, until a reader fills it.
    Allowance() : case_(Text{}) {}
    template <class C>
    requires std::is_constructible_v<Case, C&&> Allowance(C&& c) : case_(std::forward<C>(c)) {}

    // "max" exactly is the maximum; text that reads whole as a plain decimal (sign,
    // digits, one point, "_" after the first digit) is an amount, with excess fractional
    // digits rounded away; anything else is kept as text. Never fails.
    static Allowance from_text(std::string_view text);

    const Case& value() const { return case_; }

    // The JSON value it is written back as: "max" for the maximum (never null, which
    // stands for no amount), the decimal's plain text with its scale for an amount,
    // the text as received.
    tessivar_core::json::Value to_json() const;

    friend bool operator==(const Allowance&, const Allowance&) = default;

  private:
    Case case_;
};

}  // namespace tessivar_data::types

namespace tessivar_core::json {

// A JSON string only: a number, even a whole one, is refused expecting "a string".
template <>
struct Codec<tessivar_data::types::Allowance> {
    static bool read(Reader& r, tessivar_data::types::Allowance& out) {
        std::string_view text;
        if (!r.read_str(text)) return false;
        out = tessivar_data::types::Allowance::from_text(text);
        return true;
    }
    static Value write(const tessivar_data::types::Allowance& v) { return v.to_json(); }
};

}  // namespace tessivar_core::json
