#pragma once
#include <array>
#include <cstdint>
#include <iosfwd>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "tessivar_clob/core/hash32.hpp"
#include "tessivar_clob/error.hpp"
#include "tessivar_clob/types/address.hpp"
#include "tessivar_core/result.hpp"

namespace tessivar_clob::account {

// An ECDSA signature over secp256k1 with the parity that recovers the signer's key.
struct RecoverableSignature {
    core::Hash32 r{};
    core::Hash32 s{};
    bool y_parity = false;

    // r, s (32 bytes big-endian each) and v = 27 + parity: the 65 bytes of a wallet signature.
    std::array<std::uint8_t, 65> to_rsv() const;
};

// A secp256k1 private key that signs 32-byte digests and knows its own address.
// The key is held once, behind a shared handle, and wiped when the last holder goes;
// no text form of the signer shows it.
class PrivateKeySigner {
    struct Token {};

  public:
    using Handle = std::shared_ptr<const PrivateKeySigner>;

    // A valid scalar: not zero and below the curve order. Otherwise `Crypto`.
    static tessivar_core::Result<Handle, ClobError> from_bytes(
        std::span<const std::uint8_t, 32> key);
    // 64 hexadecimal digits, optionally after "0x".
    static tessivar_core::Result<Handle, ClobError> from_hex(std::string_view text);

    PrivateKeySigner(Token, std::span<const std::uint8_t, 32> key, const types::Address& address);
    PrivateKeySigner(const PrivateKeySigner&) = delete;
    PrivateKeySigner& operator=(const PrivateKeySigner&) = delete;
    ~PrivateKeySigner();

    const types::Address& address() const { return address_; }

    // Deterministic ECDSA (RFC 6979 nonces, low s). The error is the signer's own
    // description, "signature error" for a failed signature.
    tessivar_core::Result<RecoverableSignature, std::string> sign_hash(
        const core::Hash32& digest) const;

    // `PrivateKeySigner { address: 0x… }`: the address only.
    std::string debug_string() const;
    friend std::ostream& operator<<(std::ostream& out, const PrivateKeySigner& signer);

  private:
    std::array<std::uint8_t, 32> key_;
    types::Address address_;
};

}  // namespace tessivar_clob::account
