/*
 * Renders credentials as debug text, quoting the api key but showing the secret and passphrase
 * only through their own debug_string; operator<< streams that same text.
 */
#include "tessivar_clob/account/credentials.hpp"

#include <ostream>

#include "tessivar_core/debug.hpp"

namespace tessivar_clob::account::credentials {

std::string Credentials::debug_string() const {
    return "Credentials { api_key: " + tessivar_core::debug::quoted(api_key) +
           ", secret: " + secret.debug_string() + ", passphrase: " + passphrase.debug_string() +
           " }";
}

std::ostream& operator<<(std::ostream& out, const Credentials& credentials) {
    return out << credentials.debug_string();
}

}  // namespace tessivar_clob::account::credentials
