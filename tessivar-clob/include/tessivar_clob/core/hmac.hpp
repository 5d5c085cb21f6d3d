#pragma once
#include <string_view>

#include "tessivar_clob/core/hash32.hpp"

namespace tessivar_clob::core {

// HMAC-SHA256 of the message under the key, taken byte for byte; a key of any
// length is accepted, the empty one included.
Hash32 hmac_sha256(std::string_view key, std::string_view message);

}  // namespace tessivar_clob::core
