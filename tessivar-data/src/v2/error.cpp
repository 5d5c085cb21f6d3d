#include "tessivar_data/v2/error.hpp"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>
#include <utility>

#include "tessivar_core/json/read.hpp"

namespace tessivar_data::v2::error {
namespace {

// The length of the UTF-8 white space character (Unicode's White_Space property) that
// `text` starts with, or 0.
std::size_t space_at_start(std::string_view t) {
    if (t.empty()) return 0;
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(t[i]); };
    if ((b(0) >= 0x09 && b(0) <= 0x0D) || b(0) == 0x20) return 1;
    if (t.size() >= 2 && b(0) == 0xC2 && (b(1) == 0x85 || b(1) == 0xA0)) return 2;
    if (t.size() < 3) return 0;
    const std::uint32_t cp = (b(0) & 0x0Fu) << 12 | (b(1) & 0x3Fu) << 6 | (b(2) & 0x3Fu);
    if ((b(0) & 0xF0) != 0xE0 || (b(1) & 0xC0) != 0x80 || (b(2) & 0xC0) != 0x80) return 0;
    const bool space = cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 ||
                       cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000;
    return space ? 3 : 0;
}

// The length of the white space character that `text` ends with, or 0.
std::size_t space_at_end(std::string_view t) {
    for (std::size_t n = 1; n <= 3 && n <= t.size(); ++n) {
        if (space_at_start(t.substr(t.size() - n)) == n) return n;
    }
    return 0;
}

std::string_view trim(std::string_view t) {
    while (const std::size_t n = space_at_start(t)) t.remove_prefix(n);
    while (const std::size_t n = space_at_end(t)) t.remove_suffix(n);
    return t;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// Digits with an optional point and fraction (at least one digit), then an optional
// exponent; no sign. Gives the power of ten of the leading digit when the number is
// not zero, to tell an overflow from an underflow.
bool plain_number(std::string_view t, long& magnitude, bool& zero) {
    std::size_t i = 0;
    long int_digits = 0, leading_fraction_zeros = 0;
    bool seen_nonzero = false, any_digit = false;
    for (; i < t.size() && is_digit(t[i]); ++i) {
        any_digit = true;
        if (t[i] != '0') seen_nonzero = true;
        if (seen_nonzero) ++int_digits;
    }
    if (i < t.size() && t[i] == '.') {
        for (++i; i < t.size() && is_digit(t[i]); ++i) {
            any_digit = true;
            if (t[i] != '0') {
                seen_nonzero = true;
            } else if (!seen_nonzero) {
                ++leading_fraction_zeros;
            }
        }
    }
    if (!any_digit) return false;
    long exponent = 0;
    if (i < t.size() && (t[i] == 'e' || t[i] == 'E')) {
        ++i;
        bool negative = false;
        if (i < t.size() && (t[i] == '+' || t[i] == '-')) negative = t[i++] == '-';
        if (i == t.size()) return false;
        for (; i < t.size() && is_digit(t[i]); ++i) {
            if (exponent < 100000) exponent = exponent * 10 + (t[i] - '0');
        }
        if (negative) exponent = -exponent;
    }
    if (i != t.size()) return false;
    zero = !seen_nonzero;
    magnitude = exponent + (int_digits > 0 ? int_digits - 1 : -(leading_fraction_zeros + 1));
    return true;
}

// x seconds (finite, 0 <= x < 2^64) in whole nanoseconds, rounded to nearest, ties to
// even, computed exactly from the double's binary form.
Duration to_duration(double x) {
    using U128 = unsigned __int128;
    int exp = 0;
    const double fraction = std::frexp(x, &exp);
    const auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    const int shift = 53 - exp;  // x = mantissa / 2^shift
    const U128 scaled = U128{mantissa} * 1'000'000'000u;
    U128 nanos = 0;
    if (shift <= 0) {
        nanos = scaled << -shift;
    } else if (shift < 100) {
        nanos = scaled >> shift;
        const U128 rest = scaled & ((U128{1} << shift) - 1);
        const U128 half = U128{1} << (shift - 1);
        if (rest > half || (rest == half && (nanos & 1) != 0)) ++nanos;
    }
    return {static_cast<std::uint64_t>(nanos / 1'000'000'000u),
            static_cast<std::uint32_t>(nanos % 1'000'000'000u)};
}

}  // namespace

std::string_view to_string(ErrorCode code) {
    return tessivar_core::json::wire_name(code);
}

std::optional<Duration> retry_after_seconds(std::string_view text) {
    std::string_view t = trim(text);
    bool negative = false;
    if (!t.empty() && (t[0] == '+' || t[0] == '-')) {
        negative = t[0] == '-';
        t.remove_prefix(1);
    }
    long magnitude = 0;
    bool zero = false;
    if (!plain_number(t, magnitude, zero)) return std::nullopt;
    if (zero) return Duration{};
    if (negative) return std::nullopt;
    double x = 0;
    const auto [end, ec] = std::from_chars(t.data(), t.data() + t.size(), x);
    if (ec == std::errc::result_out_of_range) {
        // Too small for a double is far below a nanosecond; too large is no delay.
        if (magnitude < 0) return Duration{};
        return std::nullopt;
    }
    if (ec != std::errc() || end != t.data() + t.size()) return std::nullopt;
    if (!std::isfinite(x) || x >= 18446744073709551616.0) return std::nullopt;
    return to_duration(x);
}

std::optional<V2Error> V2Error::from_parts(std::uint16_t status,
                                           std::optional<std::string_view> retry_after,
                                           std::string_view body) {
    auto read = tessivar_core::json::from_str<Body>(body);
    if (!read) return std::nullopt;
    return V2Error{status,
                   read->code,
                   std::move(read->error),
                   std::move(read->trace_id),
                   read->retryable,
                   std::move(read->parameter),
                   retry_after ? retry_after_seconds(*retry_after) : std::nullopt};
}

}  // namespace tessivar_data::v2::error
