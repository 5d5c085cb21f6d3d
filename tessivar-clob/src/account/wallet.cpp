/*
 * Keeps signers keyed by their address and renders the set as a list of checksummed addresses.
 */
#include "tessivar_clob/account/wallet.hpp"

#include <ostream>

namespace tessivar_clob::account {

void Wallet::add(PrivateKeySigner::Handle signer) {
    // A null handle is dropped without error.
    if (!signer) return;
    // The address is read before signer is moved into the map.
    const types::Address address = signer->address();
    // A second signer for the same address replaces the first.
    signers_.insert_or_assign(address, std::move(signer));
}

PrivateKeySigner::Handle Wallet::find(const types::Address& address) const {
    const auto it = signers_.find(address);
    // An unknown address gives a null handle rather than an error.
    return it == signers_.end() ? nullptr : it->second;
}

std::string Wallet::debug_string() const {
    std::string out = "Wallet { signers: [";
    bool first = true;
    for (const auto& [address, signer] : signers_) {
        if (!first) out += ", ";
        first = false;
        out += address.to_checksum_string();
    }
    return out + "] }";
}

std::ostream& operator<<(std::ostream& out, const Wallet& wallet) {
    return out << wallet.debug_string();
}

}  // namespace tessivar_clob::account
