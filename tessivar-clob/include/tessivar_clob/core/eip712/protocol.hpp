#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "tessivar_clob/core/eip712/domain.hpp"
#include "tessivar_clob/core/hash32.hpp"
#include "tessivar_clob/types/address.hpp"

namespace tessivar_clob::core::eip712::protocol {

inline constexpr std::string_view kClobAuthType =
    "ClobAuth(address address,string timestamp,uint256 nonce,string message)";
inline constexpr std::string_view kAttestation =
    "This message attests that I control the given wallet";
inline constexpr std::string_view kDomainName = "ClobAuthDomain";
inline constexpr std::string_view kDomainVersion = "1";

// The attestation a wallet signature covers.
struct ClobAuth {
    types::Address address;
    std::string timestamp;    // Unix seconds in decimal
    std::uint64_t nonce = 0;  // a uint256 on the wire
    std::string message;

    // The attestation for this address, time and nonce, with the fixed message.
    static ClobAuth attest(const types::Address& address, std::uint64_t timestamp,
                           std::uint32_t nonce);

    // EIP-712 hashStruct.
    Hash32 struct_hash() const;
};

// "ClobAuthDomain", version "1", the chain id; no verifying contract, no salt.
Domain clob_auth_domain(std::uint64_t chain_id);

// The digest the signer signs.
Hash32 signing_digest(const ClobAuth& auth, std::uint64_t chain_id);

}  // namespace tessivar_clob::core::eip712::protocol
