#pragma once
#include <string_view>

#include "tessivar_core/json/codec.hpp"
#include "tessivar_core/json/enum.hpp"
#include "tessivar_core/json/error.hpp"
#include "tessivar_core/json/reader.hpp"
#include "tessivar_core/json/record.hpp"
#include "tessivar_core/json/value.hpp"
#include "tessivar_core/result.hpp"

namespace tessivar_core::json {

// One whole JSON document, read strictly into a generic value.
Result<Value, Error> parse(std::string_view text);

// One whole JSON document read straight into T: a record, a list of records, a Value,
// a string, a number, a boolean, an optional of any of these. Whitespace may surround
// the value; anything else after it is "trailing characters".
template <class T>
Result<T, Error> from_str(std::string_view text) {
    Reader r(text);
    T out{};
    if (!Codec<T>::read(r, out) || !r.finish()) return Unexpected(r.take_error());
    return out;
}

// T written back as a JSON value: a record as an object with its members in key order,
// a list as an array, an absent optional as null. Never fails.
template <class T>
Value to_value(const T& v) {
    return Codec<T>::write(v);
}

}  // namespace tessivar_core::json
