/*
 * Declares the comment records and the tables that map their JSON keys onto members. A Comment
 * holds an optional author CommentProfile and a list of CommentReaction, and each reaction may
 * carry its own CommentProfile. A profile in turn lists CommentPosition entries. The tables run in
 * that nesting order, innermost first. Times here decode into tessivar_core::DateTime, not into
 * text.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tessivar_core/datetime.hpp"
#include "tessivar_core/json/record.hpp"
#include "tessivar_core/json/value.hpp"
#include "tessivar_gamma/types/parent_entity_type.hpp"

namespace tessivar_gamma::types {

// One position shown on an author's profile; the size stays text.
struct CommentPosition {
    std::optional<std::string> token_id;
    std::optional<std::string> position_size;
};

// The author profile of a comment or of a reaction.
struct CommentProfile {
    std::optional<std::string> name;
    std::optional<std::string> pseudonym;
    std::optional<bool> display_username_public;
    std::optional<std::string> bio;
    std::optional<bool> is_mod;
    std::optional<bool> is_creator;
    std::optional<std::string> proxy_wallet;
    std::optional<std::string> base_address;
    std::optional<std::string> profile_image;
    std::optional<tessivar_core::json::Value> profile_image_optimized;  // kept as sent
    // The only list in a profile and the only member its table marks defaulted.
    std::vector<CommentPosition> positions;
};

// One reaction to a comment. Its `comment_id` is a number, although a comment's id is text.
struct CommentReaction {
    std::string id;
    // Read from the key commentID with a capital ID, as the Comment table reads parentEntityID and
    // parentCommentID.
    std::optional<std::int64_t> comment_id;
    std::optional<std::string> reaction_type;
    std::optional<std::string> icon;
    std::optional<std::string> user_address;
    std::optional<tessivar_core::DateTime> created_at;
    // The same CommentProfile type as a comment's author, so both decode through one table.
    std::optional<CommentProfile> profile;
};

// One comment.
struct Comment {
    // The only member of Comment held neither in an optional nor in a list; it is text, while
    // parent_entity_id below is a number.
    std::string id;
    std::optional<std::string> body;
    std::optional<ParentEntityType> parent_entity_type;
    std::optional<std::int64_t> parent_entity_id;
    // Text, the same type as id.
    std::optional<std::string> parent_comment_id;
    std::optional<std::string> user_address;
    std::optional<std::string> reply_address;
    // created_at and updated_at decode as DateTime, whereas Event keeps its createdAt and
    // updatedAt as text.
    std::optional<tessivar_core::DateTime> created_at;
    std::optional<tessivar_core::DateTime> updated_at;
    std::optional<CommentProfile> profile;
    // Marked defaulted in the table, like positions in a profile; every other member of Comment is
    // optional.
    std::vector<CommentReaction> reactions;
    // Both counts are int64 values in optionals, read from reportCount and reactionCount.
    std::optional<std::int64_t> report_count;
    std::optional<std::int64_t> reaction_count;
};

}  // namespace tessivar_gamma::types

namespace tessivar_core::json {
// clang-format off
template <>
inline constexpr auto record_fields<tessivar_gamma::types::CommentPosition> = [] {
    using R = tessivar_gamma::types::CommentPosition;
    return fields("CommentPosition",
        field("tokenId", &R::token_id),
        field("positionSize", &R::position_size));
}();
// clang-format on

// clang-format off
template <>
inline constexpr auto record_fields<tessivar_gamma::types::CommentProfile> = [] {
    using R = tessivar_gamma::types::CommentProfile;
    return fields("CommentProfile",
        field("name", &R::name),
        field("pseudonym", &R::pseudonym),
        field("displayUsernamePublic", &R::display_username_public),
        field("bio", &R::bio),
        field("isMod", &R::is_mod),
        field("isCreator", &R::is_creator),
        field("proxyWallet", &R::proxy_wallet),
        field("baseAddress", &R::base_address),
        field("profileImage", &R::profile_image),
        field("profileImageOptimized", &R::profile_image_optimized),
        field("positions", &R::positions, defaulted));
}();
// clang-format on

// clang-format off
template <>
inline constexpr auto record_fields<tessivar_gamma::types::CommentReaction> = [] {
    using R = tessivar_gamma::types::CommentReaction;
    return fields("CommentReaction",
        field("id", &R::id),
        field("commentID", &R::comment_id),
        field("reactionType", &R::reaction_type),
        field("icon", &R::icon),
        field("userAddress", &R::user_address),
        field("createdAt", &R::created_at),
        field("profile", &R::profile));
}();
// clang-format on

// clang-format off
template <>
inline constexpr auto record_fields<tessivar_gamma::types::Comment> = [] {
    using R = tessivar_gamma::types::Comment;
    // Lists each member of Comment once, in declaration order.
    return fields("Comment",
        field("id", &R::id),
        field("body", &R::body),
        field("parentEntityType", &R::parent_entity_type),
        field("parentEntityID", &R::parent_entity_id),
        field("parentCommentID", &R::parent_comment_id),
        field("userAddress", &R::user_address),
        field("replyAddress", &R::reply_address),
        field("createdAt", &R::created_at),
        field("updatedAt", &R::updated_at),
        field("profile", &R::profile),
        field("reactions", &R::reactions, defaulted),
        field("reportCount", &R::report_count),
        field("reactionCount", &R::reaction_count));
}();
// clang-format on
}  // namespace tessivar_core::json
