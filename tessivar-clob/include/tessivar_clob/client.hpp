#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "tessivar_clob/account/account.hpp"
#include "tessivar_clob/api/health.hpp"
#include "tessivar_clob/api/markets.hpp"
#include "tessivar_core/client.hpp"
#include "tessivar_core/hosts.hpp"
#include "tessivar_core/signer_limit.hpp"

namespace tessivar_clob::client {

// The chain that wallet signatures name: Polygon, or its test network.
inline constexpr std::uint64_t kMainnetChainId = 137;
inline constexpr std::uint64_t kTestnetChainId = 80002;

// What a client is built from. The test-network flag changes the chain id alone.
struct ClobSettings {
    std::string base_url{tessivar_core::hosts::clob};
    bool testnet = false;
};

// The CLOB client: one HttpClient with the CLOB's settings and rate limits (30 s per
// request, 10 idle connections, 8 requests in flight, retries after 500 ms up to
// 10 s, at most 3), the trading limiter, an optional account and the chain id.
// Never changed once built; what changes lives in the shared parts it holds.
class Clob {
  public:
    // The public client: the exchange's CLOB host, no account, chain 137. Opens no
    // connection. A client that cannot be built is a fault.
    static Clob public_client();
    // As `public_client`, from other settings. Faults with "called `Result::unwrap()`
    // on an `Err` value: " and the error's debug form when the HTTP client cannot be
    // built (a bad base URL, for one).
    static Clob from_settings(ClobSettings settings);

    const tessivar_core::client::HttpClient& http_client() const { return http_client_; }
    std::uint64_t chain_id() const { return chain_id_; }
    const std::optional<account::Account>& account() const { return account_; }
    const tessivar_core::signer_limit::SignerLimiter& signer_limiter() const {
        return signer_limiter_;
    }

    // Namespaces on a clone of the client: they share its pool, limits and permits.
    api::markets::Markets markets() const { return {http_client_.clone(), chain_id_}; }
    api::health::Health health() const { return {http_client_.clone(), chain_id_}; }

  private:
    Clob(tessivar_core::client::HttpClient http_client, std::uint64_t chain_id);

    tessivar_core::client::HttpClient http_client_;
    std::optional<account::Account> account_;
    tessivar_core::signer_limit::SignerLimiter signer_limiter_;
    std::uint64_t chain_id_;
};

}  // namespace tessivar_clob::client

namespace tessivar_clob {
using client::Clob;
}  // namespace tessivar_clob
