#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "tessivar_clob/core/hash32.hpp"
#include "tessivar_clob/types/address.hpp"

namespace tessivar_clob::core::eip712 {

// The 32-byte words of EIP-712 encoding.
Hash32 uint_word(std::uint64_t value);               // big-endian, left-padded with zeros
Hash32 address_word(const types::Address& address);  // left-padded with zeros

// An EIP-712 domain: whichever of the five standard members it has.
struct Domain {
    std::optional<std::string> name;
    std::optional<std::string> version;
    std::optional<std::uint64_t> chain_id;
    std::optional<types::Address> verifying_contract;
    std::optional<Hash32> salt;

    // "EIP712Domain(" and the declarations of the members present, in the standard
    // order, separated by "," and closed by ")".
    std::string type_text() const;
    // hashStruct of the domain.
    Hash32 separator() const;
};

// The digest a typed-data signature covers: Keccak-256 of 0x19, 0x01, the domain
// separator and the structure hash.
Hash32 signing_digest(const Domain& domain, const Hash32& struct_hash);

}  // namespace tessivar_clob::core::eip712
