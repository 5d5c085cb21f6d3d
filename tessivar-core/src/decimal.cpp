/*
 * Reads and prints Decimal values kept as sign, coefficient and scale, the value being the
 * coefficient divided by 10 to the scale. parse rounds surplus fractional digits half up into what
 * fits, parse_scientific shifts the scale by an exponent, and from_parts is the bounds check that
 * every parsed result passes through. Equality compares values after stripping trailing fractional
 * zeros, so 1.50 equals 1.5.
 */
#include <algorithm>

#include "tessivar_core/decimal.hpp"

namespace tessivar_core {
namespace {

using Coefficient = Decimal::Coefficient;

constexpr bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Rounds away a digit that did not fit: the coefficient grows by one when the dropped
// digit is 5 or more. When that no longer fits, one more fractional digit is dropped;
// with none left the number does not fit at all.
bool round_up(Coefficient& c, std::uint32_t& scale) {
    // Called after a dropped digit of 5 or more; each pass may round up again, so the loop runs
    // until c fits or no fractional digit is left.
    ++c;
    while (c > Decimal::kMaxCoefficient) {
        if (scale == 0) return false;
        const unsigned dropped = static_cast<unsigned>(c % 10);
        c /= 10;
        --scale;
        if (dropped >= 5) ++c;
    }
    return true;
}

}  // namespace

std::optional<Decimal> Decimal::from_parts(bool negative, Coefficient coefficient,
                                           std::uint32_t scale) {
    if (coefficient > kMaxCoefficient || scale > kMaxScale) return std::nullopt;
    Decimal d;
    d.coefficient_ = coefficient;
    d.scale_ = scale;
    // Zero never keeps a minus sign, so "-0.00" parses as positive zero.
    d.negative_ = negative && coefficient != 0;
    return d;
}

std::optional<Decimal> Decimal::parse(std::string_view text) {
    std::size_t i = 0;
    bool negative = false;
    if (!text.empty() && (text[0] == '+' || text[0] == '-')) {
        negative = text[0] == '-';
        ++i;
    }
    Coefficient c = 0;
    std::uint32_t scale = 0;
    bool digits = false, point = false, dropping = false;
    for (; i < text.size(); ++i) {
        const char ch = text[i];
        if (is_digit(ch)) {
            const unsigned d = static_cast<unsigned>(ch - '0');
            digits = true;
            if (!point) {
                c = c * 10 + d;
                // Integer digits are never rounded: an integer part too large fails.
                if (c > kMaxCoefficient) return std::nullopt;
            } else if (!dropping) {
                if (scale < kMaxScale && c * 10 + d <= kMaxCoefficient) {
                    c = c * 10 + d;
                    ++scale;
                } else {
                    // The first digit that does not fit decides the rounding; the rest
                    // must still be digits.
                    dropping = true;
                    // Only the first dropped digit counts: a tail of "49" past the limit rounds
                    // down.
                    if (d >= 5 && !round_up(c, scale)) return std::nullopt;
                }
            }
        } else if (ch == '.') {
            if (point) return std::nullopt;
            point = true;
        } else if (ch == '_') {
            // An underscore may follow any digit, also after the point or at the end: "1_000.5_"
            // is accepted, "_1" is not.
            if (!digits) return std::nullopt;
        } else {
            return std::nullopt;
        }
    }
    // An empty text, a lone sign or a lone point has no digits and fails.
    if (!digits) return std::nullopt;
    return from_parts(negative, c, scale);
}

std::optional<Decimal> Decimal::parse_scientific(std::string_view text) {
    // The mantissa goes through parse, so it may carry a sign, a point and underscores.
    const std::size_t e = text.find_first_of("eE");
    if (e == std::string_view::npos) return std::nullopt;
    auto d = parse(text.substr(0, e));
    if (!d) return std::nullopt;
    std::string_view exp = text.substr(e + 1);
    bool negative = false;
    if (!exp.empty() && (exp[0] == '+' || exp[0] == '-')) {
        negative = exp[0] == '-';
        exp.remove_prefix(1);
    }
    if (exp.empty()) return std::nullopt;
    std::uint64_t n = 0;
    for (char ch : exp) {
        if (!is_digit(ch)) return std::nullopt;
        n = n * 10 + static_cast<unsigned>(ch - '0');
        if (n > 0xFFFFFFFFu) return std::nullopt;
    }
    if (negative) {
        // A negative exponent only adds to the scale: "12e-2" is coefficient 12 at scale 2.
        const std::uint64_t scale = d->scale_ + n;
        if (scale > kMaxScale) return std::nullopt;
        return from_parts(d->negative_, d->coefficient_, static_cast<std::uint32_t>(scale));
    }
    if (n <= d->scale_) {
        return from_parts(d->negative_, d->coefficient_, d->scale_ - static_cast<std::uint32_t>(n));
    }
    Coefficient c = d->coefficient_;
    // Example: "1.5e3" is 15 at scale 1, so two multiplications give 1500 at scale 0.
    for (std::uint64_t k = d->scale_; k < n; ++k) {
        if (c > kMaxCoefficient / 10) return std::nullopt;
        c *= 10;
    }
    return from_parts(d->negative_, c, 0);
}

std::optional<Decimal> Decimal::parse_any(std::string_view text) {
    // parse fails on any letter, so text with an exponent falls through to parse_scientific.
    if (auto d = parse(text)) return d;
    return parse_scientific(text);
}

std::string Decimal::to_string() const {
    std::string digits;
    Coefficient c = coefficient_;
    do {
        digits.push_back(static_cast<char>('0' + static_cast<unsigned>(c % 10)));
        c /= 10;
    } while (c != 0);
    // Padding leaves at least one integer digit: 5 at scale 3 becomes "0005" and prints 0.005.
    if (digits.size() <= scale_) digits.append(scale_ + 1 - digits.size(), '0');
    std::reverse(digits.begin(), digits.end());
    std::string out = negative_ ? "-" : "";
    const std::size_t int_len = digits.size() - scale_;
    out.append(digits, 0, int_len);
    if (scale_ > 0) {
        out += '.';
        out.append(digits, int_len, std::string::npos);
    }
    return out;
}

bool operator==(const Decimal& a, const Decimal& b) {
    const auto reduce = [](Decimal d) {
        // Only zeros within the scale are stripped: 100 at scale 0 stays as it is, and the signs
        // must still match.
        while (d.scale_ > 0 && d.coefficient_ % 10 == 0) {
            d.coefficient_ /= 10;
            --d.scale_;
        }
        return d;
    };
    const Decimal x = reduce(a), y = reduce(b);
    return x.negative_ == y.negative_ && x.coefficient_ == y.coefficient_ && x.scale_ == y.scale_;
}

}  // namespace tessivar_core
