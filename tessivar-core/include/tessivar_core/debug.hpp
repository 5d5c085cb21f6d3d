#pragma once
#include <string>
#include <string_view>

namespace tessivar_core::debug {

// The debug form of a text: in double quotes, with quotes, backslashes and
// control characters escaped.
std::string quoted(std::string_view text);

}  // namespace tessivar_core::debug
