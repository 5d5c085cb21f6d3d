/*
 * Formats an Account as one debugging line, built from each part's own debug_string. An absent
 * signer shows as None, and the HMAC key always shows as "<redacted>".
 */
#include "tessivar_clob/account/account.hpp"

#include <ostream>

namespace tessivar_clob::account {

std::string Account::debug_string() const {
    return "Account { signer: " + (signer ? signer->debug_string() : std::string("None")) +
           ", wallet: " + wallet.debug_string() + ", credentials: " + credentials.debug_string() +
           ", hmac_key: " + hmac_key.debug_string() + " }";
}

std::ostream& operator<<(std::ostream& out, const Account& account) {
    return out << account.debug_string();
}

}  // namespace tessivar_clob::account
