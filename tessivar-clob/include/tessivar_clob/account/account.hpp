#pragma once
#include <iosfwd>
#include <string>

#include "tessivar_clob/account/credentials.hpp"
#include "tessivar_clob/account/private_key_signer.hpp"
#include "tessivar_clob/account/wallet.hpp"
#include "tessivar_clob/secret.hpp"

namespace tessivar_clob::account {

// An account of the CLOB client: its key, wallet and API credentials.
struct Account {
    PrivateKeySigner::Handle signer;
    Wallet wallet;
    credentials::Credentials credentials;
    // Key bytes kept with the account for the API-key mode; nothing reads them yet.
    Secret hmac_key;

    // Addresses and the API key only; every secret shows as <redacted>.
    std::string debug_string() const;
    friend std::ostream& operator<<(std::ostream& out, const Account& account);
};

}  // namespace tessivar_clob::account
