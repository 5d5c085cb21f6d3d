/*
 * Parses and prints 20-byte addresses. from_hex demands a 0x or 0X prefix and leaves the digits to
 * core::from_hex. The checksum form upper-cases each letter whose nibble in the Keccak-256 of the
 * lower-case hex is 8 or more.
 */
#include "tessivar_clob/types/address.hpp"

#include <ostream>

#include "tessivar_clob/core/encoding.hpp"
#include "tessivar_clob/core/keccak.hpp"

namespace tessivar_clob::types {

std::optional<Address> Address::from_hex(std::string_view text) {
    if (text.size() < 2 || text[0] != '0' || (text[1] != 'x' && text[1] != 'X')) {
        return std::nullopt;
    }
    Bytes bytes;
    if (!core::from_hex(text.substr(2), bytes)) return std::nullopt;
    return Address(bytes);
}

std::string Address::to_lower_hex_string() const {
    return "0x" + core::to_hex(bytes_);
}

std::string Address::to_checksum_string() const {
    std::string digits = core::to_hex(bytes_);
    const core::Hash32 hash = core::keccak256(digits);
    for (std::size_t i = 0; i < digits.size(); ++i) {
        // Digit i pairs with nibble i of the hash: for i = 3, the low nibble of hash[1].
        const unsigned nibble = i % 2 == 0 ? hash[i / 2] >> 4 : hash[i / 2] & 0x0F;
        if (digits[i] >= 'a' && nibble >= 8) digits[i] = static_cast<char>(digits[i] - 'a' + 'A');
    }
    return "0x" + digits;
}

std::ostream& operator<<(std::ostream& out, const Address& address) {
    return out << address.to_checksum_string();
}

}  // namespace tessivar_clob::types
