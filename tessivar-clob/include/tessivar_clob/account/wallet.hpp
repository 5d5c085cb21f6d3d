#pragma once
#include <iosfwd>
#include <map>
#include <string>

#include "tessivar_clob/account/private_key_signer.hpp"
#include "tessivar_clob/types/address.hpp"

namespace tessivar_clob::account {

// The account's transaction-signing wallet: its signers, keyed by their addresses.
// Request authentication never reads it.
class Wallet {
  public:
    Wallet() = default;
    explicit Wallet(PrivateKeySigner::Handle signer) { add(std::move(signer)); }

    // Registers the signer under its own address, replacing one already there.
    void add(PrivateKeySigner::Handle signer);
    // The signer registered for the address, or none.
    PrivateKeySigner::Handle find(const types::Address& address) const;

    // `Wallet { signers: [0x…, …] }`: the addresses only.
    std::string debug_string() const;
    friend std::ostream& operator<<(std::ostream& out, const Wallet& wallet);

  private:
    std::map<types::Address, PrivateKeySigner::Handle> signers_;
};

}  // namespace tessivar_clob::account
