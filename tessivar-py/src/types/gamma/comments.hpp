// Comment and the three records that only ever arrive as dicts inside it.
#pragma once

#include "frame/record.hpp"
#include "tessivar_gamma/types/comment.hpp"

namespace tessivar_py::frame {
// clang-format off
template <>
inline constexpr auto record_class<tessivar_gamma::types::Comment> = [] {
    using R = tessivar_gamma::types::Comment;
    return properties("Comment",
        property("id", &R::id),
        property("body", &R::body),
        property("parent_entity_type", &R::parent_entity_type),
        property("parent_entity_id", &R::parent_entity_id, exact_key),
        property("parent_comment_id", &R::parent_comment_id, exact_key),
        property("user_address", &R::user_address),
        property("reply_address", &R::reply_address),
        property("created_at", &R::created_at),
        property("updated_at", &R::updated_at),
        property("profile", &R::profile),
        property("reactions", &R::reactions),
        property("report_count", &R::report_count),
        property("reaction_count", &R::reaction_count));
}();
template <>
inline constexpr auto record_class<tessivar_gamma::types::CommentProfile> = [] {
    using R = tessivar_gamma::types::CommentProfile;
    return properties("CommentProfile",
        property("name", &R::name),
        property("pseudonym", &R::pseudonym),
        property("display_username_public", &R::display_username_public),
        property("bio", &R::bio),
        property("is_mod", &R::is_mod),
        property("is_creator", &R::is_creator),
        property("proxy_wallet", &R::proxy_wallet),
        property("base_address", &R::base_address),
        property("profile_image", &R::profile_image),
        property("profile_image_optimized", &R::profile_image_optimized),
        property("positions", &R::positions));
}();
template <>
inline constexpr auto record_class<tessivar_gamma::types::CommentReaction> = [] {
    using R = tessivar_gamma::types::CommentReaction;
    return properties("CommentReaction",
        property("id", &R::id),
        property("comment_id", &R::comment_id, exact_key),
        property("reaction_type", &R::reaction_type),
        property("icon", &R::icon),
        property("user_address", &R::user_address),
        property("created_at", &R::created_at),
        property("profile", &R::profile));
}();
template <>
inline constexpr auto record_class<tessivar_gamma::types::CommentPosition> = [] {
    using R = tessivar_gamma::types::CommentPosition;
    return properties("CommentPosition",
        property("token_id", &R::token_id),
        property("position_size", &R::position_size));
}();
// clang-format on
}  // namespace tessivar_py::frame
