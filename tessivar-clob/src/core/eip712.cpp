/*
 * Signs a ClobAuth attestation for an address, timestamp and nonce under the chain's domain and
 * returns the 65-byte r,s,v signature as 0x-prefixed lowercase hex.
 */
#include "tessivar_clob/core/eip712.hpp"
#include "tessivar_clob/core/eip712/protocol.hpp"
#include "tessivar_clob/core/encoding.hpp"

namespace tessivar_clob::core::eip712 {

tessivar_core::Result<std::string, ClobError> sign_clob_auth(
    const account::PrivateKeySigner& signer, std::uint64_t chain_id, std::uint64_t timestamp,
    std::uint32_t nonce) {
    const auto auth = protocol::ClobAuth::attest(signer.address(), timestamp, nonce);
    auto signature = signer.sign_hash(protocol::signing_digest(auth, chain_id));
    if (!signature) {
        // A signer failure becomes a Signing error carrying its message.
        return tessivar_core::Unexpected(ClobError::Signing{std::move(signature.error())});
    }
    return "0x" + to_hex(signature->to_rsv());
}

}  // namespace tessivar_clob::core::eip712
