#pragma once
#include <cstdint>
#include <span>
#include <string_view>

#include "tessivar_clob/core/hash32.hpp"

namespace tessivar_clob::core {

// Ethereum's Keccak-256: the original Keccak padding, not the standardised SHA3-256.
Hash32 keccak256(std::span<const std::uint8_t> data);
Hash32 keccak256(std::string_view text);

}  // namespace tessivar_clob::core
