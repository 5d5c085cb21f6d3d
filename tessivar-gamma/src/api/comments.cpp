/*
 * Builds comment requests from the module's client: fetching comments by comment id, fetching them
 * by user address, and starting a list query. Each call hands the new request its own
 * client_.clone() and a path with the argument passed through encode_segment.
 */
#include "tessivar_gamma/api/comments.hpp"

#include "tessivar_core/url.hpp"

namespace tessivar_gamma::api::comments {

using tessivar_core::url::encode_segment;

Request<std::vector<types::Comment>> Comments::get(std::string_view id) const {
    return {client_.clone(), "/comments/" + encode_segment(id)};
}

// The address goes through encode_segment before it becomes the last path part.
Request<std::vector<types::Comment>> Comments::by_user(std::string_view address) const {
    return {client_.clone(), "/comments/user_address/" + encode_segment(address)};
}

ListComments Comments::list() const {
    return ListComments(client_.clone());
}

}  // namespace tessivar_gamma::api::comments
