/*
 * Builds the ClobAuth attestation and its EIP-712 digest: attest fixes the message and writes the
 * timestamp as decimal, struct_hash encodes five words in the type's field order, and
 * signing_digest pairs it with a domain of name, version and chain id.
 */
#include "tessivar_clob/core/eip712/protocol.hpp"

#include <algorithm>

#include "tessivar_clob/core/keccak.hpp"

namespace tessivar_clob::core::eip712::protocol {

ClobAuth ClobAuth::attest(const types::Address& address, std::uint64_t timestamp,
                          std::uint32_t nonce) {
    // The timestamp is a string field, so it is hashed as its decimal text.
    return ClobAuth{address, std::to_string(timestamp), nonce, std::string(kAttestation)};
}

Hash32 ClobAuth::struct_hash() const {
    std::array<std::uint8_t, 5 * 32> encoded;
    auto out = encoded.begin();
    // The word order must match the field order in kClobAuthType, or the digest differs and the
    // signature fails to verify.
    for (const Hash32& word : {keccak256(kClobAuthType), address_word(address),
                               keccak256(timestamp), uint_word(nonce), keccak256(message)}) {
        out = std::ranges::copy(word, out).out;
    }
    return keccak256(encoded);
}

Domain clob_auth_domain(std::uint64_t chain_id) {
    // No verifying contract or salt is set, so the domain type has three fields.
    return Domain{.name = std::string(kDomainName),
                  .version = std::string(kDomainVersion),
                  .chain_id = chain_id};
}

Hash32 signing_digest(const ClobAuth& auth, std::uint64_t chain_id) {
    return eip712::signing_digest(clob_auth_domain(chain_id), auth.struct_hash());
}

}  // namespace tessivar_clob::core::eip712::protocol
