#pragma once
#include <optional>
#include <string>
#include <string_view>

#include "frame/ref.hpp"
#include "tessivar_core/json/value.hpp"

// A field lookup by name over a record's JSON object: the test module's sample record
// class reads its properties through it, so that the tests reach the JSON-to-Python
// conversion and the record class pattern on their own.
namespace tessivar_py::testing {

using frame::Ref;

// The camelCase form of a snake_case attribute name: every "_" is dropped and
// the character after one or more of them is replaced by its full Unicode
// upper-case mapping (which may be longer: "ß" gives "SS"); nothing is
// lower-cased. Lock held, as non-ASCII letters are upper-cased by `str.upper`;
// empty with a Python error on failure.
std::optional<std::string> camel_case(std::string_view name);

// Looks a field up in a record's JSON object: under the camelCase form of
// `name`, then under `name` itself; the first member found is converted to
// Python (null gives None). None when neither is present or the value is not an
// object. Lock held; a null Ref with a Python error on failure.
Ref get_field(const tessivar_core::json::Value& record, std::string_view name);

// The member under exactly `key`, converted; None when absent.
Ref get_exact(const tessivar_core::json::Value& record, std::string_view key);

}  // namespace tessivar_py::testing
