/*
 * Serializes a Value into compact JSON with no whitespace, appending to a caller's string. write
 * dispatches on the stored alternative and recurses through arrays and objects, write_string
 * serves both string values and object keys, and write_double picks a positional or exponent form
 * for doubles; to_string wraps write with a fresh string.
 */
#include <charconv>
#include <cmath>
#include <string>

#include "tessivar_core/json/value.hpp"
#include "tessivar_core/overload.hpp"

namespace tessivar_core::json {

void write_string(std::string_view s, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    out += "\\u00";
                    out.push_back(kHex[c >> 4]);
                    out.push_back(kHex[c & 0xF]);
                } else {
                    out.push_back(static_cast<char>(c));
                }
        }
    }
    out.push_back('"');
}

namespace {

// Shortest round-trip digits, written positionally when the leading digit's decimal
// exponent lies in -5..15 (a whole value keeps ".0" so it reads back as a float), and
// as d.ddde±x otherwise: 0.00001, 1200.0, 1e+16, 1.5e-7.
void write_double(double d, std::string& out) {
    // JSON has no NaN or infinity.
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    // The sign is written first and only the magnitude formatted, so -0.0 gives -0.0: zero formats
    // as 0e+00, with digits 0 and exponent 0, then gets .0.
    if (std::signbit(d)) {
        out.push_back('-');
        d = -d;
    }
    char buf[40];
    // Scientific format without a precision gives the shortest digits that read back to the same
    // double, e.g. 1200 gives 1.2e+03.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::scientific);
    std::string_view sci(buf, static_cast<std::size_t>(end - buf));
    const std::size_t e_pos = sci.find('e');
    std::string digits;
    // Keeps the mantissa digits without the point, e.g. 12 from 1.2e+03.
    for (char c : sci.substr(0, e_pos)) {
        if (c != '.') digits.push_back(c);
    }
    int exponent = 0;
    std::string_view exp_text = sci.substr(e_pos + 1);
    const bool negative_exp = exp_text.front() == '-';
    // The exponent text always begins with a sign, skipped here and applied by hand.
    std::from_chars(exp_text.data() + 1, exp_text.data() + exp_text.size(), exponent);
    if (negative_exp) exponent = -exponent;

    if (exponent >= -5 && exponent <= 15) {
        if (exponent < 0) {
            out += "0.";
            // E.g. 0.00123: 1.23e-03 gives 0., then two zeros, then 123.
            out.append(static_cast<std::size_t>(-exponent - 1), '0');
            out += digits;
        } else {
            const auto int_len = static_cast<std::size_t>(exponent) + 1;
            // E.g. 1.2e+03: int_len is 4, so 12 is padded to 1200 and .0 added; 3.14 has exponent
            // 0 and int_len 1, so it splits into 3 and 14.
            if (digits.size() <= int_len) {
                out += digits;
                out.append(int_len - digits.size(), '0');
                out += ".0";
            } else {
                out.append(digits, 0, int_len);
                out.push_back('.');
                out.append(digits, int_len);
            }
        }
        return;
    }
    out.push_back(digits[0]);
    if (digits.size() > 1) {
        out.push_back('.');
        out.append(digits, 1);
    }
    out.push_back('e');
    out.push_back(negative_exp ? '-' : '+');
    // to_string drops the leading zeros of the scientific exponent, e.g. 1.5e-07 is written
    // 1.5e-7.
    out += std::to_string(exponent < 0 ? -exponent : exponent);
}

}  // namespace

void write(const Value& value, std::string& out) {
    std::visit(Overload{
                   [&](std::nullptr_t) { out += "null"; },
                   [&](bool b) { out += b ? "true" : "false"; },
                   [&](std::int64_t i) {
                       // 24 bytes hold any 64-bit integer with its sign, which needs at most 20
                       // digits.
                       char buf[24];
                       auto r = std::to_chars(buf, buf + sizeof buf, i);
                       out.append(buf, r.ptr);
                   },
                   [&](std::uint64_t u) {
                       char buf[24];
                       auto r = std::to_chars(buf, buf + sizeof buf, u);
                       out.append(buf, r.ptr);
                   },
                   [&](double d) { write_double(d, out); },
                   [&](const std::string& s) { write_string(s, out); },
                   [&](const Array& a) {
                       out.push_back('[');
                       bool first = true;
                       for (const auto& v : a) {
                           if (!first) out.push_back(',');
                           first = false;
                           write(v, out);
                       }
                       out.push_back(']');
                   },
                   [&](const Object& o) {
                       out.push_back('{');
                       bool first = true;
                       // Members are written in the order the Object iterates them, with keys
                       // escaped like strings.
                       for (const auto& [k, v] : o) {
                           if (!first) out.push_back(',');
                           first = false;
                           write_string(k, out);
                           out.push_back(':');
                           write(v, out);
                       }
                       out.push_back('}');
                   },
               },
               value.storage());
}

std::string to_string(const Value& value) {
    std::string out;
    write(value, out);
    return out;
}

}  // namespace tessivar_core::json
