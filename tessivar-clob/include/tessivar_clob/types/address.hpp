#pragma once
#include <array>
#include <compare>
#include <cstdint>
#include <iosfwd>
#include <optional>
#include <string>
#include <string_view>

namespace tessivar_clob::types {

// A 20-byte account address.
class Address {
  public:
    using Bytes = std::array<std::uint8_t, 20>;

    constexpr Address() = default;
    constexpr explicit Address(const Bytes& bytes) : bytes_(bytes) {}

    // "0x" (or "0X") and 40 hexadecimal digits of any case; the checksum is not checked.
    static std::optional<Address> from_hex(std::string_view text);

    const Bytes& bytes() const { return bytes_; }

    // "0x" and 40 digits in EIP-55 mixed case: a letter is upper case when the matching
    // 4-bit digit of the Keccak-256 of the 40 lower-case digits is 8 or more.
    std::string to_checksum_string() const;
    // "0x" and 40 lower-case digits.
    std::string to_lower_hex_string() const;

    friend auto operator<=>(const Address&, const Address&) = default;
    friend std::ostream& operator<<(std::ostream& out, const Address& address);

  private:
    Bytes bytes_{};
};

}  // namespace tessivar_clob::types
