/*
 * Holds a secp256k1 private key and signs 32-byte digests with recoverable ECDSA. The signer's
 * address is derived once, in from_bytes, before the signer is built as a shared const object
 * through the Token tag. from_hex strips a prefix, parses 64 hex digits and defers to from_bytes.
 * Every call uses the one process-wide context from context(). Key bytes are wiped with
 * OPENSSL_cleanse in from_hex and in the destructor.
 */
#include "tessivar_clob/account/private_key_signer.hpp"

#include <openssl/crypto.h>
#include <openssl/rand.h>
#include <secp256k1.h>
#include <secp256k1_recovery.h>

#include <algorithm>
#include <ostream>

#include "tessivar_clob/core/encoding.hpp"
#include "tessivar_clob/core/keccak.hpp"
#include "tessivar_core/process.hpp"

namespace tessivar_clob::account {
namespace {

// One context for the process: signing only reads it, so every thread may share it.
const secp256k1_context* context() {
    static tessivar_core::process::MadeOnce<secp256k1_context*> ctx;
    return ctx.get([] {
        secp256k1_context* c = secp256k1_context_create(SECP256K1_CONTEXT_NONE);
        // Blinding against side channels; without entropy the signatures are still correct.
        unsigned char seed[32];
        if (RAND_bytes(seed, sizeof seed) == 1) {
            // The result is discarded: a failed randomise, like a failed RAND_bytes, leaves the
            // context usable without blinding.
            [[maybe_unused]] const int randomised = secp256k1_context_randomize(c, seed);
        }
        // The seed is wiped whether or not it was used.
        OPENSSL_cleanse(seed, sizeof seed);
        return c;
    });
}

ClobError invalid_key() {
    return ClobError::Crypto{"invalid secp256k1 private key"};
}

}  // namespace

std::array<std::uint8_t, 65> RecoverableSignature::to_rsv() const {
    std::array<std::uint8_t, 65> out;
    std::ranges::copy(r, out.begin());
    std::ranges::copy(s, out.begin() + 32);
    // v follows the 27/28 form: parity 0 gives 27 and parity 1 gives 28. r fills bytes 0..31 and s
    // bytes 32..63.
    out[64] = y_parity ? 28 : 27;
    return out;
}

tessivar_core::Result<PrivateKeySigner::Handle, ClobError> PrivateKeySigner::from_bytes(
    std::span<const std::uint8_t, 32> key) {
    const secp256k1_context* ctx = context();
    secp256k1_pubkey pubkey;
    // seckey_verify rejects zero and values not below the curve order; either failure gives the
    // same Crypto error.
    if (secp256k1_ec_seckey_verify(ctx, key.data()) != 1 ||
        secp256k1_ec_pubkey_create(ctx, &pubkey, key.data()) != 1) {
        return tessivar_core::Unexpected(invalid_key());
    }
    // The address is the last 20 bytes of the Keccak-256 of the uncompressed point
    // without its 0x04 prefix.
    std::array<std::uint8_t, 65> point;
    // len goes in as the buffer size and comes back as the written length, 65 for an uncompressed
    // point.
    std::size_t len = point.size();
    secp256k1_ec_pubkey_serialize(ctx, point.data(), &len, &pubkey, SECP256K1_EC_UNCOMPRESSED);
    const core::Hash32 hash = core::keccak256(std::span(point).subspan(1));
    types::Address::Bytes address;
    std::copy(hash.end() - 20, hash.end(), address.begin());
    return std::make_shared<const PrivateKeySigner>(Token{}, key, types::Address(address));
}

tessivar_core::Result<PrivateKeySigner::Handle, ClobError> PrivateKeySigner::from_hex(
    std::string_view text) {
    // One optional 0x or 0X prefix is dropped; the rest must be exactly 64 hex digits to fill 32
    // bytes.
    if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
    std::array<std::uint8_t, 32> key;
    if (!core::from_hex(text, key)) return tessivar_core::Unexpected(invalid_key());
    auto signer = from_bytes(key);
    // The stack copy is wiped once from_bytes has copied it into the signer, on success and on
    // failure alike.
    OPENSSL_cleanse(key.data(), key.size());
    return signer;
}

PrivateKeySigner::PrivateKeySigner(Token, std::span<const std::uint8_t, 32> key,
                                   const types::Address& address)
    : address_(address) {
    std::ranges::copy(key, key_.begin());
}

PrivateKeySigner::~PrivateKeySigner() {
    // Wipes the stored key when the last handle lets the signer go.
    OPENSSL_cleanse(key_.data(), key_.size());
}

tessivar_core::Result<RecoverableSignature, std::string> PrivateKeySigner::sign_hash(
    const core::Hash32& digest) const {
    const secp256k1_context* ctx = context();
    secp256k1_ecdsa_recoverable_signature signature;
    // No nonce function given: libsecp256k1's default is RFC 6979 with HMAC-SHA256.
    if (secp256k1_ecdsa_sign_recoverable(ctx, &signature, digest.data(), key_.data(), nullptr,
                                         nullptr) != 1) {
        return tessivar_core::Unexpected(std::string("signature error"));
    }
    std::array<std::uint8_t, 64> compact;
    // libsecp256k1 reports the recovery id in 0..3.
    int recovery_id = 0;
    secp256k1_ecdsa_recoverable_signature_serialize_compact(ctx, compact.data(), &recovery_id,
                                                            &signature);
    RecoverableSignature out;
    std::copy(compact.begin(), compact.begin() + 32, out.r.begin());
    std::copy(compact.begin() + 32, compact.end(), out.s.begin());
    // Bit 1 of the id (an r that overflowed the order) has no place in v.
    out.y_parity = (recovery_id & 1) != 0;
    return out;
}

std::string PrivateKeySigner::debug_string() const {
    // Only the address is printed, never the key.
    return "PrivateKeySigner { address: " + address_.to_checksum_string() + " }";
}

std::ostream& operator<<(std::ostream& out, const PrivateKeySigner& signer) {
    return out << signer.debug_string();
}

}  // namespace tessivar_clob::account
