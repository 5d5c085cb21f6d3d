#pragma once
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>

namespace tessivar_core::request {

// The text form in which a value goes out as a query value. Other libraries give
// their enumerations a `query_text` overload in their own namespace (found by
// argument-dependent lookup) that returns the wire string.

inline std::string query_text(std::string_view text) {
    return std::string(text);
}
inline std::string query_text(const std::string& text) {
    return text;
}
inline std::string query_text(const char* text) {
    return std::string(text);
}

// "true" or "false".
inline std::string query_text(bool value) {
    return value ? "true" : "false";
}

// Decimal digits, "-" before a negative value.
template <std::integral I>
requires(!std::same_as<I, bool> && !std::same_as<I, char>) std::string query_text(I value) {
    return std::to_string(value);
}

// Plain decimal notation with the fewest significant digits that read back to the
// same value, never an exponent: 1e21 is "1000000000000000000000", 1e-7 is
// "0.0000001", 1.0 is "1", negative zero "-0"; "NaN", "inf", "-inf".
std::string query_text(double value);

// A single-precision value would go out with the digits of its widened double.
std::string query_text(float value) = delete;

template <class V>
concept QueryValue = requires(const V& v) {
    { query_text(v) } -> std::convertible_to<std::string>;
};

}  // namespace tessivar_core::request
