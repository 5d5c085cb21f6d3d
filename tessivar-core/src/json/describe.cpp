/*
 * Builds readable descriptions of JSON values for messages. Texts are quoted, with escapes for
 * characters that would not show. Floating-point numbers are printed from their shortest
 * round-trip digits, in plain form for moderate magnitudes and exponent form otherwise.
 */
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>

#include "escaped.hpp"
#include "tessivar_core/json/reader.hpp"

namespace tessivar_core::json {
namespace {

// Decodes the UTF-8 sequence at s[i] (the text is known to be well formed).
std::uint32_t decode(std::string_view s, std::size_t& i) {
    const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
    const unsigned char c = b(i);
    // The lead byte gives the length: below 0x80 one byte, from 0xF0 four, from 0xE0 three, else
    // two. A sequence that would run past the end yields U+FFFD and advances one byte.
    const std::size_t n = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    if (n == 1 || i + n > s.size()) {
        ++i;
        return n == 1 ? c : 0xFFFD;
    }
    // The mask keeps the lead byte's payload bits: for "é", 0xC3 & 0x1F = 0x03, then (0x03 << 6) |
    // (0xA9 & 0x3F) = 0xE9.
    std::uint32_t cp = c & (0x7F >> n);
    for (std::size_t k = 1; k < n; ++k) cp = cp << 6 | (b(i + k) & 0x3F);
    i += n;
    return cp;
}

// Characters shown as an escape in a quoted text: those that cannot be printed
// (controls, format characters, separators other than the space, unassigned code
// points) and the combining ones, which would otherwise attach to the quote.
bool needs_escape(std::uint32_t cp) {
    if (cp < 0x80) return cp < 0x20 || cp == 0x7F;
    const auto* const begin = std::begin(detail::escaped_ranges);
    // Finds the first range starting above cp, so the one before it is the only one that can hold
    // cp. The search needs the table sorted by first and free of overlaps.
    const auto* const range = std::upper_bound(
        begin, std::end(detail::escaped_ranges), cp,
        [](std::uint32_t c, const detail::CodePointRange& r) { return c < r.first; });
    return range != begin && cp <= std::prev(range)->last;
}

}  // namespace

std::string debug_quote(std::string_view s) {
    std::string out = "\"";
    for (std::size_t i = 0; i < s.size();) {
        const std::size_t start = i;
        const std::uint32_t cp = decode(s, i);
        switch (cp) {
            case '"':
                out += "\\\"";
                continue;
            case '\\':
                out += "\\\\";
                continue;
            case '\t':
                out += "\\t";
                continue;
            case '\r':
                out += "\\r";
                continue;
            case '\n':
                out += "\\n";
                continue;
            case 0:
                out += "\\0";
                continue;
            default:
                break;
        }
        if (needs_escape(cp)) {
            char buf[8];
            const auto r = std::to_chars(buf, buf + sizeof buf, cp, 16);
            out += "\\u{";
            out.append(buf, r.ptr);
            out += "}";
        } else {
            // Copies the sequence's original bytes rather than re-encoding the code point.
            out.append(s.substr(start, i - start));
        }
    }
    out += '"';
    return out;
}

std::string float_text(double v) {
    if (std::isnan(v)) return "NaN";
    if (std::isinf(v)) return v < 0 ? "-inf" : "inf";
    std::string out;
    if (std::signbit(v)) {
        out += '-';
        v = -v;
    }
    // Zero of either sign prints as 0.0, with the minus kept for negative zero.
    if (v == 0) return out + "0.0";
    // Shortest digits d1…dn and the exponent that places them: v = 0.d1…dn × 10^kk.
    char buf[32];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(r.ptr - buf));
    const std::size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e)) {
        if (c != '.') digits += c;
    }
    int exp10 = 0;
    // Skips a leading plus before parsing; from_chars reads a minus itself.
    std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+'), sci.data() + sci.size(), exp10);
    const int n = static_cast<int>(digits.size());
    // kk counts the digits before the point: 1234.5 prints as "1.2345e+03", so digits are 12345,
    // exp10 is 3 and kk is 4.
    const int kk = exp10 + 1;
    // Whole numbers up to 16 digits are padded with zeros: 100 gives digits 1 and kk 3, so it
    // prints as "100.0".
    if (kk >= n && kk <= 16) {
        out += digits;
        out.append(static_cast<std::size_t>(kk - n), '0');
        out += ".0";
    } else if (kk > 0 && kk <= 16) {
        out += digits.substr(0, static_cast<std::size_t>(kk));
        out += '.';
        out += digits.substr(static_cast<std::size_t>(kk));
    } else if (kk > -5 && kk <= 0) {
        out += "0.";
        out.append(static_cast<std::size_t>(-kk), '0');
        out += digits;
    } else {
        out += digits[0];
        if (n > 1) {
            out += '.';
            out += digits.substr(1);
        }
        out += 'e';
        out += std::to_string(kk - 1);
    }
    return out;
}

std::string describe_integer(std::uint64_t v) {
    return "integer `" + std::to_string(v) + "`";
}
std::string describe_integer(std::int64_t v) {
    return "integer `" + std::to_string(v) + "`";
}
std::string describe_float(double v) {
    return "floating point `" + float_text(v) + "`";
}
std::string describe_string(std::string_view s) {
    return "string " + debug_quote(s);
}

std::string describe(const Number& n) {
    switch (n.kind) {
        case Number::Kind::Unsigned:
            return describe_integer(n.u);
        case Number::Kind::Signed:
            return describe_integer(n.i);
        case Number::Kind::Float:
            // Float, and any value outside the listed kinds, falls through to the float
            // description.
            break;
    }
    return describe_float(n.f);
}

}  // namespace tessivar_core::json
