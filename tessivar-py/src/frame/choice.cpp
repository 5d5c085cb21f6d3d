#include "frame/choice.hpp"

#include <optional>
#include <string>

namespace tessivar_py::frame {
namespace {

// Outside ASCII, only these code points upper-case to ASCII letters alone; every
// other one upper-cases to something that holds a non-ASCII character and so can
// never spell an accepted name.
struct ToAscii {
    char32_t code_point;
    std::string_view upper;
};
constexpr ToAscii kToAscii[] = {
    {U'\u00DF', "SS"}, {U'\u0131', "I"},   {U'\u017F', "S"},   {U'\uFB00', "FF"}, {U'\uFB01', "FI"},
    {U'\uFB02', "FL"}, {U'\uFB03', "FFI"}, {U'\uFB04', "FFL"}, {U'\uFB05', "ST"}, {U'\uFB06', "ST"},
};

// The next code point of well-formed UTF-8 (the text came from a Python str).
char32_t next_code_point(std::string_view text, std::size_t& i) {
    const auto lead = static_cast<unsigned char>(text[i++]);
    if (lead < 0x80) return lead;
    const int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : 1;
    char32_t cp = lead & (0x3F >> extra);
    for (int k = 0; k < extra && i < text.size(); ++k) {
        cp = (cp << 6) | (static_cast<unsigned char>(text[i++]) & 0x3F);
    }
    return cp;
}

// The upper-case form when it is all ASCII; empty when it cannot be.
std::optional<std::string> ascii_upper(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        const char32_t cp = next_code_point(text, i);
        if (cp < 0x80) {
            const auto c = static_cast<char>(cp);
            out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
            continue;
        }
        const ToAscii* hit = nullptr;
        for (const ToAscii& entry : kToAscii) {
            if (entry.code_point == cp) hit = &entry;
        }
        if (hit == nullptr) return std::nullopt;
        out += hit->upper;
    }
    return out;
}

}  // namespace

Outcome<std::size_t> parse_choice(std::string_view text, std::span<const std::string_view> names) {
    if (const auto upper = ascii_upper(text)) {
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (*upper == names[i]) return i;
        }
    }
    std::string message = "invalid value '" + std::string(text) + "', expected one of: ";
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) message += ", ";
        message += names[i];
    }
    return std::unexpected(PyErrValue::value_error(std::move(message)));
}

}  // namespace tessivar_py::frame
