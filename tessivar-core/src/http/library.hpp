#pragma once
#include <cstdint>
#include <optional>

#include <curl/curl.h>

namespace tessivar_core::http::detail {

// Initialises the HTTP library once per process. Its allocations go through functions
// that count the ones that fail: the library reports its own fixed size caps (a header
// line, a request head) with the same out-of-memory code as a failed allocation, and
// this count tells the two apart where it is kept.
CURLcode init_library();

// Allocations of the HTTP library that have failed in this process so far; none when
// another part of the process initialised the library first, so that its allocations
// are not seen.
std::optional<std::uint64_t> failed_library_allocations();

}  // namespace tessivar_core::http::detail
