#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tessivar_core/json/read.hpp"
#include "tessivar_core/json/value.hpp"

namespace test_support {

namespace json = tessivar_core::json;

// The value read from `text` and written back, as compact JSON text.
template <class T>
std::string round_trip(std::string_view text) {
    auto read = json::from_str<T>(text);
    if (!read) {
        ADD_FAILURE() << "read failed: " << read.error().to_string();
        return {};
    }
    return json::to_string(json::to_value(*read));
}

// The full error text (message and position) of reading `text` as T, or "read".
template <class T>
std::string read_error(std::string_view text) {
    auto read = json::from_str<T>(text);
    return read ? std::string("read") : read.error().to_string();
}

// The bare message of reading `text` as T, without its position, or "read".
template <class T>
std::string read_message(std::string_view text) {
    auto read = json::from_str<T>(text);
    return read ? std::string("read") : read.error().message;
}

}  // namespace test_support
