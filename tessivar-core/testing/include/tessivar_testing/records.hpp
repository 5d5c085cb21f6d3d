#pragma once
// Reading and writing records in the tests of every API library.
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tessivar_core/json/read.hpp"
#include "tessivar_core/json/value.hpp"

namespace test_support {

namespace json = tessivar_core::json;

// The record read from `text` and written back, as compact JSON text.
template <class T>
std::string round_trip(std::string_view text) {
    auto read = json::from_str<T>(text);
    if (!read) {
        ADD_FAILURE() << "read failed: " << read.error().to_string();
        return {};
    }
    return json::to_string(json::to_value(*read));
}

// The error text of reading `text` as T, or "read" when it reads.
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

// Passes when `text` begins with `prefix`, and shows both when it does not.
inline testing::AssertionResult starts_with(std::string_view text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) == prefix) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << '"' << text << "\" does not begin with \"" << prefix << '"';
}

}  // namespace test_support
