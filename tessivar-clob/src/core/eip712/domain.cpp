/*
 * Encodes the EIP-712 domain and the final signing digest. Values become 32-byte big-endian words,
 * the type text lists only the fields that are set, and the separator hashes the type hash
 * followed by each present field in that same order.
 */
#include "tessivar_clob/core/eip712/domain.hpp"

#include <algorithm>
#include <vector>

#include "tessivar_clob/core/keccak.hpp"

namespace tessivar_clob::core::eip712 {

Hash32 uint_word(std::uint64_t value) {
    Hash32 word{};
    for (std::size_t i = 0; i < 8; ++i) {
        // Example: 258 puts 0x01 at byte 30 and 0x02 at byte 31; the upper 24 bytes stay zero.
        word[31 - i] = static_cast<std::uint8_t>(value >> (8 * i));
    }
    return word;
}

Hash32 address_word(const types::Address& address) {
    Hash32 word{};
    // The 20 address bytes fill bytes 12..31, with zeros before them.
    std::ranges::copy(address.bytes(), word.begin() + 12);
    return word;
}

std::string Domain::type_text() const {
    std::string text = "EIP712Domain(";
    if (name) text += "string name,";
    if (version) text += "string version,";
    if (chain_id) text += "uint256 chainId,";
    if (verifying_contract) text += "address verifyingContract,";
    if (salt) text += "bytes32 salt,";
    // Replaces the last comma; with no field set the text is EIP712Domain().
    if (text.back() == ',') {
        text.back() = ')';
    } else {
        text += ')';
    }
    return text;
}

Hash32 Domain::separator() const {
    std::vector<std::uint8_t> encoded;
    encoded.reserve(6 * 32);
    const auto append = [&encoded](const Hash32& word) {
        encoded.insert(encoded.end(), word.begin(), word.end());
    };
    append(keccak256(type_text()));
    if (name) append(keccak256(*name));
    if (version) append(keccak256(*version));
    if (chain_id) append(uint_word(*chain_id));
    if (verifying_contract) append(address_word(*verifying_contract));
    // The salt is already a word and goes in unhashed.
    if (salt) append(*salt);
    return keccak256(encoded);
}

Hash32 signing_digest(const Domain& domain, const Hash32& struct_hash) {
    std::array<std::uint8_t, 66> input;
    // Layout: 0x19 0x01, separator in bytes 2..33, struct hash in 34..65, 66 bytes in all.
    input[0] = 0x19;
    input[1] = 0x01;
    const Hash32 separator = domain.separator();
    std::ranges::copy(separator, input.begin() + 2);
    std::ranges::copy(struct_hash, input.begin() + 34);
    return keccak256(input);
}

}  // namespace tessivar_clob::core::eip712
