#pragma once
#include <string>
#include <string_view>

#include "tessivar_core/json/enum.hpp"
#include "tessivar_core/query_text.hpp"

namespace tessivar_data::v2 {

// The text a value goes out as in a Data API v2 query: an enumeration as its wire text
// (a lenient one as the text it keeps), everything else as the core writes it (floats
// without an exponent, booleans "true" and "false").
template <class V>
std::string value_text(const V& value) {
    using tessivar_core::request::query_text;
    if constexpr (tessivar_core::json::WireEnum<V>) {
        return std::string(tessivar_core::json::wire_name(value));
    } else if constexpr (tessivar_core::json::LenientText<V>) {
        return std::string(std::string_view(value.as_str()));
    } else {
        return query_text(value);
    }
}

}  // namespace tessivar_data::v2
