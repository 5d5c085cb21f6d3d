#pragma once
#include <cstdint>

#include "tessivar_core/json/record.hpp"

namespace tessivar_gamma::types {

// The answer of the tweet-count and comment-count routes of an event.
struct CountResponse {
    std::uint64_t count = 0;
};

}  // namespace tessivar_gamma::types

namespace tessivar_core::json {
// clang-format off
template <>
inline constexpr auto record_fields<tessivar_gamma::types::CountResponse> =
    fields("CountResponse", field("count", &tessivar_gamma::types::CountResponse::count));
}  // namespace tessivar_core::json
