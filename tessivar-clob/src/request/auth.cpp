/*
 * Adds authentication headers to a request according to the AuthMode variant: None adds nothing,
 * WalletSignature signs a fresh ClobAuth attestation with EIP-712, and ApiKey sends an HMAC-SHA256
 * of timestamp, method, path and body together with the key and passphrase. The caller's
 * TimestampSource is read once per call, so the signed time and the POLY_TIMESTAMP header match.
 * debug_string renders each mode through its members' own debug text.
 */
#include "tessivar_clob/request/auth.hpp"

#include <ostream>

#include "tessivar_clob/core/eip712.hpp"
#include "tessivar_clob/core/encoding.hpp"
#include "tessivar_clob/core/hmac.hpp"

namespace tessivar_clob::request {
namespace {

template <class... F>
struct Overload : F... {
    using F::operator()...;
};

tessivar_core::Result<void, ClobError> add_wallet_headers(HeaderList& headers,
                                                          const AuthMode::WalletSignature& mode,
                                                          std::uint64_t chain_id,
                                                          TimestampSource now) {
    // A wallet mode without a signer fails before the clock is read or any header is added.
    if (!mode.signer) {
        return tessivar_core::Unexpected(ClobError::Signing{"no signer"});
    }
    const std::uint64_t timestamp = now();
    auto signature = core::eip712::sign_clob_auth(*mode.signer, chain_id, timestamp, mode.nonce);
    // On a signing failure no header has been added yet, so the list is left as it was.
    if (!signature) return tessivar_core::Unexpected(std::move(signature.error()));
    // Wallet mode sends the checksummed address, while API-key mode sends the lowercase hex form.
    headers.emplace_back("POLY_ADDRESS", mode.signer->address().to_checksum_string());
    headers.emplace_back("POLY_SIGNATURE", std::move(*signature));
    headers.emplace_back("POLY_TIMESTAMP", std::to_string(timestamp));
    headers.emplace_back("POLY_NONCE", std::to_string(mode.nonce));
    return {};
}

void add_api_key_headers(HeaderList& headers, const AuthMode::ApiKey& mode, std::string_view path,
                         std::string_view method, const tessivar_core::json::Value* body,
                         TimestampSource now) {
    // Example: time 1000, method GET and path /orders give the message "1000GET/orders", with any
    // JSON body appended after.
    const std::string timestamp = std::to_string(now());
    // The body is signed as the compact text that goes out, byte for byte.
    std::string message = timestamp;
    message += method;
    message += path;
    // With no body nothing is appended, so the message holds only timestamp, method and path.
    if (body != nullptr) tessivar_core::json::write(*body, message);
    const core::Hash32 mac = core::hmac_sha256(mode.hmac_key.expose(), message);
    headers.emplace_back("POLY_ADDRESS", mode.address.to_lower_hex_string());
    // The 32-byte MAC goes out as 44 characters of URL-safe base64 with padding.
    headers.emplace_back("POLY_SIGNATURE", core::base64_url_padded(mac));
    headers.emplace_back("POLY_TIMESTAMP", timestamp);
    headers.emplace_back("POLY_API_KEY", mode.credentials.api_key);
    headers.emplace_back("POLY_PASSPHRASE", std::string(mode.credentials.passphrase.expose()));
}

}  // namespace

tessivar_core::Result<void, ClobError> add_auth_headers(
    HeaderList& headers, const AuthMode& auth, std::string_view path, std::string_view method,
    const tessivar_core::json::Value* body, std::uint64_t chain_id, TimestampSource now) {
    return std::visit(
        Overload{
            [](const AuthMode::None&) -> tessivar_core::Result<void, ClobError> { return {}; },
            [&](const AuthMode::WalletSignature& mode) {
                return add_wallet_headers(headers, mode, chain_id, now);
            },
            [&](const AuthMode::ApiKey& mode) -> tessivar_core::Result<void, ClobError> {
                // The API-key path has no failure case, so it always reports success.
                add_api_key_headers(headers, mode, path, method, body, now);
                return {};
            },
        },
        auth.value());
}

std::string AuthMode::debug_string() const {
    return std::visit(
        Overload{
            [](const None&) { return std::string("None"); },
            [](const WalletSignature& mode) {
                return "WalletSignature { signer: " +
                       (mode.signer ? mode.signer->debug_string() : std::string("None")) +
                       ", wallet: " + mode.wallet.debug_string() +
                       ", nonce: " + std::to_string(mode.nonce) + " }";
            },
            [](const ApiKey& mode) {
                return "ApiKey { address: " + mode.address.to_checksum_string() +
                       ", credentials: " + mode.credentials.debug_string() +
                       ", hmac_key: " + mode.hmac_key.debug_string() + " }";
            },
        },
        case_);
}

std::ostream& operator<<(std::ostream& out, const AuthMode& mode) {
    return out << mode.debug_string();
}

}  // namespace tessivar_clob::request
