#pragma once
#include <cstddef>
#include <string>

namespace tessivar_core::json {

// A reading failure: what failed and, when known, where the reader stopped.
struct Error {
    std::string message;
    std::size_t line = 0;    // 1-based; 0 when no position is known
    std::size_t column = 0;  // 1-based

    // "{message} at line {line} column {column}", or the bare message without a position.
    std::string to_string() const;

    friend bool operator==(const Error&, const Error&) = default;
};

}  // namespace tessivar_core::json
