#pragma once
#include <string>
#include <string_view>

namespace tessivar_core::utf8 {

// The bytes as UTF-8 text, each maximal ill-formed subsequence replaced by U+FFFD.
// Well-formed input is returned unchanged.
std::string decode_lossy(std::string bytes);

}  // namespace tessivar_core::utf8
