// Comment and the three records that only ever arrive as dicts inside it.
#include "types/gamma/records.hpp"

namespace tessivar_py::types::gamma {

using frame::Field;

namespace {

// Uses the same names, in the same order, as the Comment properties in comments.hpp. The two IDs
// give their keys outright, parentEntityID and parentCommentID, where the properties there use
// exact_key.
constexpr Field comment_fields[] = {
    {"id"},
    {"body"},
    {"parent_entity_type"},
    {"parent_entity_id", "parentEntityID"},
    {"parent_comment_id", "parentCommentID"},
    {"user_address"},
    {"reply_address"},
    {"created_at"},
    {"updated_at"},
    {"profile"},
    {"reactions"},
    {"report_count"},
    {"reaction_count"},
};

constexpr Field comment_profile_fields[] = {
    {"name"},
    {"pseudonym"},
    {"display_username_public"},
    {"bio"},
    {"is_mod"},
    {"is_creator"},
    {"proxy_wallet"},
    {"base_address"},
    {"profile_image"},
    {"profile_image_optimized"},
    {"positions"},
};

// commentID is given outright as the key of comment_id, matching the exact_key property in
// comments.hpp.
constexpr Field comment_reaction_fields[] = {
    {"id"},
    {"comment_id", "commentID"},
    {"reaction_type"},
    {"icon"},
    {"user_address"},
    {"created_at"},
    {"profile"},
};

constexpr Field comment_position_fields[] = {{"token_id"}, {"position_size"}};

}  // namespace

// Constant-initialized, so these classes exist before any dynamic initialization that reads them,
// and their addresses stay fixed for the life of the program.
constinit frame::RecordClass comment{"Comment", comment_fields};
constinit frame::RecordClass comment_profile{"CommentProfile", comment_profile_fields};
constinit frame::RecordClass comment_reaction{"CommentReaction", comment_reaction_fields};
constinit frame::RecordClass comment_position{"CommentPosition", comment_position_fields};

}  // namespace tessivar_py::types::gamma
