/*
 * Builds event requests from the module's client. An id or slug goes through encode_segment before
 * it is placed into a path under "/events". Every builder is given its own client_.clone().
 */
#include "tessivar_gamma/api/events.hpp"

#include "tessivar_core/url.hpp"

namespace tessivar_gamma::api::events {

using tessivar_core::url::encode_segment;

GetEvent Events::get(std::string_view id) const {
    return GetEvent(client_.clone(), "/events/" + encode_segment(id));
}

// The "/events/slug/" prefix decides the lookup key. Both `get` and `get_by_slug` return the same
// GetEvent type.
GetEvent Events::get_by_slug(std::string_view slug) const {
    return GetEvent(client_.clone(), "/events/slug/" + encode_segment(slug));
}

Request<std::vector<types::Tag>> Events::tags(std::string_view id) const {
    return {client_.clone(), "/events/" + encode_segment(id) + "/tags"};
}

// Both counts use CountResponse and differ only in the path suffix: "/tweet-count" here,
// "/comments/count" below.
Request<types::CountResponse> Events::tweet_count(std::string_view id) const {
    return {client_.clone(), "/events/" + encode_segment(id) + "/tweet-count"};
}

Request<types::CountResponse> Events::comment_count(std::string_view id) const {
    return {client_.clone(), "/events/" + encode_segment(id) + "/comments/count"};
}

ListEvents Events::list() const {
    return ListEvents(client_.clone());
}

}  // namespace tessivar_gamma::api::events
