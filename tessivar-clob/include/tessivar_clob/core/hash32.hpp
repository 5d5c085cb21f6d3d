#pragma once
#include <array>
#include <cstdint>

namespace tessivar_clob::core {

// A 32-byte digest, MAC or EIP-712 word.
using Hash32 = std::array<std::uint8_t, 32>;

}  // namespace tessivar_clob::core
