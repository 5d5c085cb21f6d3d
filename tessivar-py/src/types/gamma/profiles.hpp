// UserResponse and UserInfo, a public profile and its users.
#pragma once

#include "frame/record.hpp"
#include "tessivar_gamma/api/user.hpp"

namespace tessivar_py::frame {
// clang-format off
template <>
inline constexpr auto record_class<tessivar_gamma::api::user::UserResponse> = [] {
    using R = tessivar_gamma::api::user::UserResponse;
    // There is no left_out list here. The properties follow the order of user_response_fields in
    // profiles.cpp, and only proxy, bound to proxy_wallet, takes exact_key.
    return properties("UserResponse",
        property("proxy", &R::proxy_wallet, exact_key),
        property("name", &R::name),
        property("created_at", &R::created_at),
        property("profile_image", &R::profile_image),
        property("display_username_public", &R::display_username_public),
        property("bio", &R::bio),
        property("pseudonym", &R::pseudonym),
        property("x_username", &R::x_username),
        property("discord_username", &R::discord_username),
        property("verified_badge", &R::verified_badge),
        property("taker_tier", &R::taker_tier),
        property("taker_tier_name", &R::taker_tier_name),
        property("weighted_volume", &R::weighted_volume),
        property("users", &R::users));
}();
template <>
inline constexpr auto record_class<tessivar_gamma::api::user::UserInfo> = [] {
    using R = tessivar_gamma::api::user::UserInfo;
    // The Python name moderator differs from member mod, so exact_key is set here, and
    // profiles.cpp names the key "mod" outright.
    return properties("UserInfo",
        property("id", &R::id),
        property("creator", &R::creator),
        property("moderator", &R::mod, exact_key),
        property("community_mod", &R::community_mod));
}();
// clang-format on
}  // namespace tessivar_py::frame
