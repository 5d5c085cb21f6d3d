#pragma once
#include <string>
#include <string_view>

#include "tessivar_core/json/read.hpp"

namespace v2_test {

// `text` read as T and written back as compact JSON, or the reader's error with its place.
template <class T>
std::string outcome(std::string_view text) {
    auto read = tessivar_core::json::from_str<T>(text);
    if (!read) return read.error().to_string();
    return tessivar_core::json::to_string(tessivar_core::json::to_value(*read));
}

}  // namespace v2_test
