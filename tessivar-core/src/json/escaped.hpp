#pragma once
#include <cstdint>

namespace tessivar_core::json::detail {

// Inclusive ranges of the code points above ASCII that a quoted text escapes: those
// that are not printable and the combining ones, ascending (json/escaped.cpp, made by
// scripts/gen_escaped_ranges.py).
struct CodePointRange {
    std::uint32_t first;
    std::uint32_t last;
};
extern const CodePointRange escaped_ranges[862];

}  // namespace tessivar_core::json::detail
