/*
 * Turns a snake_case attribute name into camelCase and looks record members up under that form or
 * under the raw name. The name is walked one UTF-8 sequence at a time. ASCII letters are
 * upper-cased in place, and longer sequences go through Python's str.upper, which is why these
 * functions need the interpreter lock.
 */
#include "testing/get_field.hpp"

#include <algorithm>

#include "frame/convert.hpp"
#include "frame/text.hpp"

namespace tessivar_py::testing {

using frame::json_to_python;
using frame::new_str;
using frame::utf8_of;

namespace json = tessivar_core::json;

namespace {

// Length in bytes of the UTF-8 sequence that starts with `lead`.
std::size_t sequence_length(unsigned char lead) {
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    // A continuation byte or an invalid lead byte counts as one byte, so the walk in camel_case
    // always moves forward.
    return 1;
}

// Appends the full upper-case mapping of one character, given as its UTF-8 bytes.
bool append_upper(std::string_view character, std::string& out) {
    // A one-byte character maps only a-z to A-Z; digits, other ASCII and stray bytes pass through
    // unchanged.
    if (character.size() == 1) {
        const char c = character[0];
        out.push_back(c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
        return true;
    }
    // A malformed multi-byte slice fails to decode here with a Python error set, and camel_case
    // then returns empty.
    Ref text = new_str(character);
    if (!text) return false;
    Ref upper = Ref::steal(PyObject_CallMethod(text.get(), "upper", nullptr));
    if (!upper) return false;
    auto bytes = utf8_of(upper.get());
    if (!bytes) return false;
    out += *bytes;
    return true;
}

}  // namespace

std::optional<std::string> camel_case(std::string_view name) {
    std::string out;
    out.reserve(name.size());
    bool after_underscore = false;
    for (std::size_t i = 0; i < name.size();) {
        const std::size_t length =
            std::min(sequence_length(static_cast<unsigned char>(name[i])), name.size() - i);
        const std::string_view character = name.substr(i, length);
        i += length;
        // Example: "a__b" keeps "a", sets the flag at both underscores, then upper-cases "b" to
        // give "aB". A trailing underscore sets the flag but nothing follows it, so "a_" gives
        // "a".
        if (character == "_") {
            after_underscore = true;
        } else if (after_underscore) {
            if (!append_upper(character, out)) return std::nullopt;
            after_underscore = false;
        } else {
            out += character;
        }
    }
    return out;
}

Ref get_exact(const json::Value& record, std::string_view key) {
    if (!record.is_object()) return Ref::borrow(Py_None);
    const json::Value* member = record.as_object().find(key);
    if (member == nullptr) return Ref::borrow(Py_None);
    return json_to_python(*member);
}

Ref get_field(const json::Value& record, std::string_view name) {
    // An empty object returns None before camel_case runs, so no Python call is made for it.
    if (!record.is_object() || record.as_object().empty()) return Ref::borrow(Py_None);
    auto camel = camel_case(name);
    if (!camel) return {};
    const json::Object& object = record.as_object();
    const json::Value* member = object.find(*camel);
    // The camelCase key wins whenever both are present. For a name with no underscore, both
    // lookups use the same key.
    if (member == nullptr) member = object.find(name);
    if (member == nullptr) return Ref::borrow(Py_None);
    return json_to_python(*member);
}

}  // namespace tessivar_py::testing
