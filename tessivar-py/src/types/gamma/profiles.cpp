// UserResponse and UserInfo, a public profile and its users.
#include "types/gamma/records.hpp"

namespace tessivar_py::types::gamma {

using frame::Field;

namespace {

// proxy is listed with the key "proxyWallet" outright. Its property in profiles.hpp reads member
// proxy_wallet with exact_key.
constexpr Field user_response_fields[] = {
    {"proxy", "proxyWallet"},
    {"name"},
    {"created_at"},
    {"profile_image"},
    {"display_username_public"},
    {"bio"},
    {"pseudonym"},
    {"x_username"},
    {"discord_username"},
    {"verified_badge"},
    {"taker_tier"},
    {"taker_tier_name"},
    {"weighted_volume"},
    {"users"},
};

// moderator takes the key "mod" outright, matching the exact_key property over member mod.
constexpr Field user_info_fields[] = {
    {"id"},
    {"creator"},
    {"moderator", "mod"},
    {"community_mod"},
};

}  // namespace

constinit frame::RecordClass user_response{"UserResponse", user_response_fields};
constinit frame::RecordClass user_info{"UserInfo", user_info_fields};

}  // namespace tessivar_py::types::gamma
