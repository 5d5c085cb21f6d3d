#pragma once
#include <cstdint>
#include <string>

#include "tessivar_clob/account/private_key_signer.hpp"
#include "tessivar_clob/error.hpp"
#include "tessivar_core/result.hpp"

namespace tessivar_clob::core::eip712 {

// Signs the ClobAuth attestation for the signer's own address: "0x" and 130 lower-case
// hexadecimal digits (r, s, v with v 27 or 28), or `Signing` with the signer's text.
tessivar_core::Result<std::string, ClobError> sign_clob_auth(
    const account::PrivateKeySigner& signer, std::uint64_t chain_id, std::uint64_t timestamp,
    std::uint32_t nonce);

}  // namespace tessivar_clob::core::eip712
