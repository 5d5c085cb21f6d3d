/*
 * Builds the CLOB client. from_settings gives the core HTTP builder the base URL, eight concurrent
 * requests and the CLOB rate-limit table, then picks the chain id from the testnet flag. The
 * signer limiter always starts at the Standard tier.
 */
#include "tessivar_clob/client.hpp"

#include <stdexcept>
#include <utility>

#include "tessivar_clob/rate_limits.hpp"

namespace tessivar_clob::client {

namespace core = tessivar_core;

Clob::Clob(core::client::HttpClient http_client, std::uint64_t chain_id)
    : http_client_(std::move(http_client)),
      signer_limiter_(core::signer_limit::Tier::Standard),
      chain_id_(chain_id) {}

Clob Clob::public_client() {
    return from_settings(ClobSettings{});
}

Clob Clob::from_settings(ClobSettings settings) {
    core::client::HttpClientBuilder builder;
    builder.base_url = std::move(settings.base_url);
    // The core's own timeout, pool and retries; the CLOB allows more in flight.
    builder.max_concurrent = 8;
    builder.rate_limiter = rate_limiter();
    auto http_client = std::move(builder).build();
    // A build failure throws runtime_error carrying the error's debug text instead of returning a
    // Result.
    if (!http_client) {
        throw std::runtime_error("called `Result::unwrap()` on an `Err` value: " +
                                 ClobError(std::move(http_client.error())).debug_string());
    }
    return Clob(std::move(*http_client), settings.testnet ? kTestnetChainId : kMainnetChainId);
}

}  // namespace tessivar_clob::client
