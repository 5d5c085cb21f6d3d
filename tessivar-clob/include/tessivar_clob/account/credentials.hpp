#pragma once
#include <iosfwd>
#include <string>

#include "tessivar_clob/secret.hpp"

namespace tessivar_clob::account::credentials {

// The API credentials of an account.
struct Credentials {
    std::string api_key;  // sent as "POLY_API_KEY"
    Secret secret;        // the API secret; signing uses the mode's HMAC key instead
    Secret passphrase;    // sent as "POLY_PASSPHRASE"

    // `Credentials { api_key: "…", secret: <redacted>, passphrase: <redacted> }`.
    std::string debug_string() const;
    friend std::ostream& operator<<(std::ostream& out, const Credentials& credentials);
};

}  // namespace tessivar_clob::account::credentials
