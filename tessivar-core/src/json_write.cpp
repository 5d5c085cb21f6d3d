/*
 * Serializes a JSON Value into compact text appended to a caller's string. write visits the
 * value's variant storage and picks a branch for each alternative. Scalars are formatted in place.
 * Strings go through write_string's escaping. Arrays and objects recurse into write, with commas
 * between items and no whitespace anywhere. Doubles go through write_double, which writes NaN and
 * infinity as null and keeps whole numbers looking like floats.
 */
#include <charconv>
#include <cmath>

#include "tessivar_core/json/value.hpp"

namespace tessivar_core::json {
namespace {

void write_string(std::string_view s, std::string& out) {
    static constexpr char kHex[] = "0123456789abcdef";
    out.push_back('"');
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\b': out += "\\b"; break;
            case '\f': out += "\\f"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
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

void write_double(double d, std::string& out) {
    // JSON has no NaN or infinity.
    if (!std::isfinite(d)) {
        out += "null";
        return;
    }
    char buf[32];
    // to_chars with no format picks the shortest text that reads back to the same double, fixed or
    // scientific, such as 0.1 or 1e+20.
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, d);
    std::string_view text(buf, static_cast<std::size_t>(end - buf));
    // Scientific output such as 1e+20 already holds an 'e' and is left alone by the check below;
    // only bare integers gain the suffix.
    out += text;
    // A float stays a float when read back: 5.0, never 5.
    if (text.find_first_of(".eE") == std::string_view::npos) out += ".0";
}

// Merges the lambdas given to it into one callable whose operator() set is the union of theirs, so
// std::visit picks the one matching the held alternative.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;  // clang 14 deduces no aggregate arguments by itself

}  // namespace

// Appends rather than assigns, so callers can build larger text around the value. Nested arrays
// and objects recurse once per level, so stack depth follows nesting depth.
void write(const Value& value, std::string& out) {
    std::visit(Overload{
                   [&](std::nullptr_t) { out += "null"; },
                   [&](bool b) { out += b ? "true" : "false"; },
                   [&](std::int64_t i) {
                       // 24 bytes is more than the 20 characters the longest 64-bit value needs,
                       // sign included.
                       char buf[24];
                       auto r = std::to_chars(buf, buf + sizeof buf, i);
                       // r.ptr marks the end of what to_chars wrote; only that span is appended.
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
                       // Keys are escaped like any other string and written in the Object's own
                       // iteration order.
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
