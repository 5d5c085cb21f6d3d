#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tessivar_core/client.hpp"
#include "tessivar_core/json/reader.hpp"
#include "tessivar_core/json/record.hpp"
#include "tessivar_gamma/api/pending.hpp"

namespace tessivar_gamma::api::user {

using tessivar_core::client::HttpClient;

// One entry of a profile's `users`.
struct UserInfo {
    std::string id;
    bool creator = false;
    bool mod = false;
    bool community_mod = false;
};

// The public profile of a wallet. `createdAt` stays the text the exchange sent.
struct UserResponse {
    std::optional<std::string> proxy_wallet;
    std::optional<std::string> name;
    std::optional<std::string> created_at;
    std::optional<std::string> profile_image;
    std::optional<bool> display_username_public;
    std::optional<std::string> bio;
    std::optional<std::string> pseudonym;
    std::optional<std::string> x_username;
    std::optional<std::string> discord_username;
    std::optional<bool> verified_badge;
    std::int64_t taker_tier = 0;
    std::string taker_tier_name;
    double weighted_volume = 0.0;
    std::vector<UserInfo> users;
};

// The value of `users`: an array of entries, or null, which the exchange sends for a
// profile without any and which reads as an empty list.
bool deserialize_users(tessivar_core::json::Reader& reader, std::vector<UserInfo>& out);

// The codec of the `users` member: read by `deserialize_users`, written as any list is.
struct UsersCodec {
    static bool read(tessivar_core::json::Reader& r, std::vector<UserInfo>& out) {
        return deserialize_users(r, out);
    }
    static tessivar_core::json::Value write(const std::vector<UserInfo>& users);
};

// The public-profile route of one client.
class User {
  public:
    explicit User(HttpClient client) : client_(std::move(client)) {}

    // GET /public-profile?address={address}: the address goes in the query, not the path.
    Request<UserResponse> get(std::string_view address) const;

  private:
    HttpClient client_;
};

}  // namespace tessivar_gamma::api::user

namespace tessivar_core::json {
// clang-format off
template <>
inline constexpr auto record_fields<tessivar_gamma::api::user::UserInfo> = [] {
    using R = tessivar_gamma::api::user::UserInfo;
    return fields("UserInfo",
        field("id", &R::id),
        field("creator", &R::creator, defaulted),
        field("mod", &R::mod, defaulted),
        field("communityMod", &R::community_mod, defaulted));
}();
// clang-format on

// clang-format off
template <>
inline constexpr auto record_fields<tessivar_gamma::api::user::UserResponse> = [] {
    using R = tessivar_gamma::api::user::UserResponse;
    return fields("UserResponse",
        field("proxyWallet", &R::proxy_wallet),
        field("name", &R::name),
        field("createdAt", &R::created_at),
        field("profileImage", &R::profile_image),
        field("displayUsernamePublic", &R::display_username_public),
        field("bio", &R::bio),
        field("pseudonym", &R::pseudonym),
        field("xUsername", &R::x_username),
        field("discordUsername", &R::discord_username),
        field("verifiedBadge", &R::verified_badge),
        field("takerTier", &R::taker_tier),
        field("takerTierName", &R::taker_tier_name),
        field("weightedVolume", &R::weighted_volume),
        field("users", &R::users, defaulted, with<tessivar_gamma::api::user::UsersCodec>));
}();
// clang-format on
}  // namespace tessivar_core::json

namespace tessivar_gamma::api::user {
// Defined after the member tables, which the list writer needs.
inline tessivar_core::json::Value UsersCodec::write(const std::vector<UserInfo>& users) {
    return tessivar_core::json::Codec<std::vector<UserInfo>>::write(users);
}
}  // namespace tessivar_gamma::api::user
