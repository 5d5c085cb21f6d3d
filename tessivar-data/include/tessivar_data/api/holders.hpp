#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "tessivar_core/client.hpp"
#include "tessivar_core/json/record.hpp"
#include "tessivar_core/result.hpp"
#include "tessivar_data/api/pending.hpp"
#include "tessivar_data/error.hpp"

namespace tessivar_data::api::holders {

using tessivar_core::Result;
using tessivar_core::client::HttpClient;

// One holder of a market's token. Read under the exchange's camelCase keys, written
// back under snake_case ones.
struct Holder {
    std::string proxy_wallet;
    std::optional<std::string> bio;
    std::optional<std::string> asset;
    std::optional<std::string> pseudonym;
    double amount = 0.0;
    std::optional<bool> display_username_public;
    std::uint32_t outcome_index = 0;
    std::optional<std::string> name;
    std::optional<std::string> profile_image;
    std::optional<std::string> profile_image_optimized;
    std::optional<bool> verified;
};

// The holders of one token.
struct MarketHolders {
    std::string token;
    std::vector<Holder> holders;
};

// GET /holders: the holders of the markets given, token by token.
class ListHolders : public PendingRequest<ListHolders, std::optional<std::vector<MarketHolders>>> {
  public:
    // The markets go out first, joined with ","; none sends no "market" pair.
    ListHolders(HttpClient client, std::span<const std::string> markets)
        : PendingRequest(std::move(client), "/holders") {
        append_joined("market", markets);
    }

    ListHolders& limit(std::uint32_t v) { return append("limit", v); }
    ListHolders& min_balance(std::uint32_t v) { return append("minBalance", v); }

    // A null answer is the empty list.
    boost::asio::awaitable<Result<std::vector<MarketHolders>, error::DataApiError>> send() &&;
};

// The holders route of one client.
class Holders {
  public:
    explicit Holders(HttpClient client) : client_(std::move(client)) {}

    ListHolders list(std::span<const std::string> markets) const {
        return {client_.clone(), markets};
    }

  private:
    HttpClient client_;
};

}  // namespace tessivar_data::api::holders

namespace tessivar_core::json {
// The one member an array form may stop short of is the last, "verified".
// clang-format off
template <>
inline constexpr auto record_fields<tessivar_data::api::holders::Holder> = [] {
    using R = tessivar_data::api::holders::Holder;
    return fields("Holder",
        field("proxyWallet", &R::proxy_wallet, written_as("proxy_wallet")),
        field("bio", &R::bio),
        field("asset", &R::asset),
        field("pseudonym", &R::pseudonym),
        field("amount", &R::amount),
        field("displayUsernamePublic", &R::display_username_public,
              written_as("display_username_public")),
        field("outcomeIndex", &R::outcome_index, written_as("outcome_index")),
        field("name", &R::name),
        field("profileImage", &R::profile_image, written_as("profile_image")),
        field("profileImageOptimized", &R::profile_image_optimized,
              written_as("profile_image_optimized")),
        field("verified", &R::verified, defaulted));
}();
// clang-format on

template <>
inline constexpr auto record_fields<tessivar_data::api::holders::MarketHolders> = [] {
    using R = tessivar_data::api::holders::MarketHolders;
    return fields("MarketHolders", field("token", &R::token), field("holders", &R::holders));
}();
}  // namespace tessivar_core::json
