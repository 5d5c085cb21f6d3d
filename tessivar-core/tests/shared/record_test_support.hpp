#pragma once
#include <gtest/gtest.h>

#include <cstddef>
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

// What reading `text` as T comes to: the record written back as compact JSON text when it
// reads, else the bare message of the error. One table can then hold both outcomes.
template <class T>
std::string read_outcome(std::string_view text) {
    auto read = json::from_str<T>(text);
    return read ? json::to_string(json::to_value(*read)) : read.error().message;
}

// A reading of one record type, for tables whose rows mix types.
using Reading = std::string (*)(std::string_view);

// One row of such a table: `text` read by `read` comes to `expected`.
struct Case {
    std::string_view what;
    Reading read;
    std::string_view text;
    std::string_view expected;
};

template <std::size_t N>
void expect_cases(const Case (&cases)[N]) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.read(c.text), c.expected) << c.text;
    }
}

// Passes when `text` begins with `prefix`, and shows both when it does not.
inline testing::AssertionResult starts_with(std::string_view text, std::string_view prefix) {
    if (text.substr(0, prefix.size()) == prefix) return testing::AssertionSuccess();
    return testing::AssertionFailure()
           << '"' << text << "\" does not begin with \"" << prefix << '"';
}

}  // namespace test_support
