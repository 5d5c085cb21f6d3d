#pragma once
#include <string>
#include <string_view>

namespace tessivar_gamma::detail {

// One path segment: every byte but ASCII letters, digits and "-._~" becomes "%XX"
// (upper-case hex), so an id or slug can never add a segment or a query of its own.
std::string encode_segment(std::string_view value);

}  // namespace tessivar_gamma::detail
