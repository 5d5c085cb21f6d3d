#pragma once
#include <string>

namespace tessivar_clob::types {

// Why a text is not one of the tick sizes the exchange knows.
struct ParseTickSizeError {
    std::string message;

    // The bare text.
    const std::string& to_string() const { return message; }
    // `ParseTickSizeError("…")`.
    std::string debug_string() const;

    friend bool operator==(const ParseTickSizeError&, const ParseTickSizeError&) = default;
};

}  // namespace tessivar_clob::types
