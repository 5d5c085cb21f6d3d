#pragma once
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tessivar_core/json/read.hpp"

namespace v2_test {

// `text` read as T and written back as compact JSON, or the reader's error with its place.
template <class T>
std::string outcome(std::string_view text) {
    auto read = tessivar_core::json::from_str<T>(text);
    if (!read) return read.error().to_string();
    return tessivar_core::json::to_string(tessivar_core::json::to_value(*read));
}

// The same, with the reader's bare message when it fails.
template <class T>
std::string message(std::string_view text) {
    auto read = tessivar_core::json::from_str<T>(text);
    if (!read) return read.error().message;
    return tessivar_core::json::to_string(tessivar_core::json::to_value(*read));
}

// A record's members as JSON texts, in declaration order, so that one fixture gives the
// object form, the array form and each variant of a case.
using Members = std::vector<std::pair<std::string, std::string>>;

inline std::string object(const Members& members) {
    std::string out = "{";
    for (const auto& [key, value] : members) {
        if (out.size() > 1) out += ", ";
        out += '"' + key + "\": " + value;
    }
    return out + "}";
}

inline std::string array(const Members& members) {
    std::string out = "[";
    for (const auto& [key, value] : members) {
        if (out.size() > 1) out += ", ";
        out += value;
    }
    return out + "]";
}

// The member replaced, or appended when the record has none under that key.
inline Members with(Members members, std::string_view key, std::string value) {
    for (auto& [k, v] : members) {
        if (k == key) {
            v = std::move(value);
            return members;
        }
    }
    members.emplace_back(std::string(key), std::move(value));
    return members;
}

// The member added after the others, even when the key is already there.
inline Members also(Members members, std::string key, std::string value) {
    members.emplace_back(std::move(key), std::move(value));
    return members;
}

inline Members without(Members members, std::string_view key) {
    std::erase_if(members, [&](const auto& m) { return m.first == key; });
    return members;
}

// The first `n` members, for an array form that ends early.
inline Members first(Members members, std::size_t n) {
    members.resize(n);
    return members;
}

// One row of a reading table: the text, and what `read` gives for it (the written-back
// JSON when it reads, else the reader's message).
struct Case {
    std::string name;
    std::string (*read)(std::string_view);
    std::string text;
    std::string expected;
};

inline void run(const std::vector<Case>& cases) {
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.read(c.text), c.expected);
    }
}

}  // namespace v2_test
