#pragma once
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "tessivar_clob/account/credentials.hpp"
#include "tessivar_clob/account/private_key_signer.hpp"
#include "tessivar_clob/account/wallet.hpp"
#include "tessivar_clob/error.hpp"
#include "tessivar_clob/secret.hpp"
#include "tessivar_clob/types/address.hpp"
#include "tessivar_core/auth.hpp"
#include "tessivar_core/json/value.hpp"
#include "tessivar_core/result.hpp"

namespace tessivar_clob::request {

// The headers of a request under construction, in the order they go out.
using HeaderList = std::vector<std::pair<std::string, std::string>>;

// Where the signing modes read the time: Unix seconds.
using TimestampSource = std::uint64_t (*)();

// How a request proves who sends it.
class AuthMode {
  public:
    // No authentication headers.
    struct None {};
    // An EIP-712 signature of the ClobAuth attestation with the account's key.
    struct WalletSignature {
        account::PrivateKeySigner::Handle signer;
        account::Wallet wallet;  // not read when a request is signed
        std::uint32_t nonce = 0;
    };
    // An HMAC-SHA256 of the request with the account's API credentials.
    struct ApiKey {
        types::Address address;
        account::credentials::Credentials credentials;
        Secret hmac_key;  // used exactly as stored
    };

    using Case = std::variant<None, WalletSignature, ApiKey>;

    AuthMode() = default;
    template <class C>
    requires std::is_constructible_v<Case, C&&> AuthMode(C&& c) : case_(std::forward<C>(c)) {}

    const Case& value() const { return case_; }
    template <class C>
    bool is() const {
        return std::holds_alternative<C>(case_);
    }

    // The case and its non-secret parts; keys, secrets and passphrases show as <redacted>.
    std::string debug_string() const;
    friend std::ostream& operator<<(std::ostream& out, const AuthMode& mode);

  private:
    Case case_;
};

// Appends the mode's authentication headers to `headers`:
//   None:            nothing; the clock is not read.
//   WalletSignature: POLY_ADDRESS (EIP-55), POLY_SIGNATURE, POLY_TIMESTAMP, POLY_NONCE.
//   ApiKey:          POLY_ADDRESS (lower case), POLY_SIGNATURE, POLY_TIMESTAMP,
//                    POLY_API_KEY, POLY_PASSPHRASE.
// `path` is the request path as joined to the base URL, without the query; `method` is
// the method's token ("GET", "POST", …); `body` is the request's JSON body, or null.
// The signing modes read `now` once per call, so a retried request is signed afresh.
// On failure (`Signing`, wallet mode only) nothing is appended and the request must not
// go out.
tessivar_core::Result<void, ClobError> add_auth_headers(
    HeaderList& headers, const AuthMode& auth, std::string_view path, std::string_view method,
    const tessivar_core::json::Value* body, std::uint64_t chain_id,
    TimestampSource now = &tessivar_core::auth::current_timestamp);

}  // namespace tessivar_clob::request
