// Comment and the three records that only ever arrive as dicts inside it.
#pragma once

#include "frame/record.hpp"
#include "tessivar_gamma/types/comment.hpp"

namespace tessivar_py::frame {
// clang-format off
template <>
inline constexpr auto record_class<tessivar_gamma::types::Comment> = [] {
    using R = tessivar_gamma::types::Comment;
    // The properties are listed by hand only for the two that take exact_key. Those two read the
    // members' own keys, which comments.cpp spells parentEntityID and parentCommentID, rather than
    // keys built from the snake_case attribute names.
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
// clang-format on
template <>
inline constexpr auto record_class<tessivar_gamma::types::CommentProfile> =
    all_properties("CommentProfile");
// clang-format off
template <>
inline constexpr auto record_class<tessivar_gamma::types::CommentReaction> = [] {
    using R = tessivar_gamma::types::CommentReaction;
    // The same pattern: only comment_id takes exact_key, so it reads the key commentID given in
    // comments.cpp. The order of the properties matches comment_reaction_fields there.
    return properties("CommentReaction",
        property("id", &R::id),
        property("comment_id", &R::comment_id, exact_key),
        property("reaction_type", &R::reaction_type),
        property("icon", &R::icon),
        property("user_address", &R::user_address),
        property("created_at", &R::created_at),
        property("profile", &R::profile));
}();
// clang-format on
template <>
inline constexpr auto record_class<tessivar_gamma::types::CommentPosition> =
    all_properties("CommentPosition");
}  // namespace tessivar_py::frame
