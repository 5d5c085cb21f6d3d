#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tessivar_clob::core {

// Lower-case hexadecimal, two digits per byte, no prefix.
std::string to_hex(std::span<const std::uint8_t> bytes);

// Reads exactly out.size() bytes from hexadecimal digits of either case, no prefix.
// On failure out is left zeroed.
bool from_hex(std::string_view digits, std::span<std::uint8_t> out);

// Base64 with the standard alphabet and "=" padding, then "+" and "/" swapped for
// "-" and "_": the URL-safe alphabet that keeps its padding.
std::string base64_url_padded(std::span<const std::uint8_t> bytes);

}  // namespace tessivar_clob::core
