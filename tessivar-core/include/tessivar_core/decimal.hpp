#pragma once
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tessivar_core/json/codec.hpp"

namespace tessivar_core {

// An exact decimal number: a sign, a coefficient below 2^96 and a scale of 0 to 28
// fractional digits. It remembers its scale: 0.50 and 0.5 are equal but print
// differently. Zero never carries a sign.
class Decimal {
  public:
    using Coefficient = unsigned __int128;
    static constexpr std::uint32_t kMaxScale = 28;
    static constexpr Coefficient kMaxCoefficient = (Coefficient{1} << 96) - 1;

    constexpr Decimal() = default;

    // None when the coefficient or the scale is out of range.
    static std::optional<Decimal> from_parts(bool negative, Coefficient coefficient,
                                             std::uint32_t scale);

    // Plain text: an optional sign, digits with at most one point (which may stand first
    // or last), underscores after the first digit ignored. Fractional digits beyond what
    // fits are rounded half up by the first dropped digit. The whole text must match.
    static std::optional<Decimal> parse(std::string_view text);
    // A plain mantissa, "e" or "E", and a whole exponent with an optional sign:
    // 1.5e-3 is 0.0015 (scale 4), 1.5e3 is 1500.
    static std::optional<Decimal> parse_scientific(std::string_view text);
    // Plain text, else scientific notation.
    static std::optional<Decimal> parse_any(std::string_view text);

    bool is_negative() const { return negative_; }
    Coefficient coefficient() const { return coefficient_; }
    std::uint32_t scale() const { return scale_; }

    // "-" when negative, the integer digits ("0" when none), then "." and exactly
    // `scale` fractional digits when the scale is above zero: -3, 0.50, 0.0015.
    std::string to_string() const;

    // Equal values, whatever their scales.
    friend bool operator==(const Decimal& a, const Decimal& b);

  private:
    Coefficient coefficient_ = 0;
    std::uint32_t scale_ = 0;
    bool negative_ = false;
};

}  // namespace tessivar_core

namespace tessivar_core::json {

// An exact decimal carried in a JSON string, plain or scientific; written as its plain
// text with the scale it was read with.
template <>
struct Codec<Decimal> {
    static constexpr std::string_view expecting =
        "a Decimal type representing a fixed-point number";
    static bool read(Reader& r, Decimal& out) {
        std::string_view text;
        if (!r.read_str(text, expecting)) return false;
        if (auto d = Decimal::parse_any(text)) {
            out = *d;
            return true;
        }
        return r.invalid_value(describe_string(text), expecting);
    }
    static Value write(const Decimal& v) { return Value(v.to_string()); }
};

}  // namespace tessivar_core::json
