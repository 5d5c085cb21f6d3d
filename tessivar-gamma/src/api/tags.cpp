/*
 * Starts tag requests on client clones. A tag is addressed by id under /tags/ or by slug under
 * /tags/slug/, with the id or slug encoded as one segment. Its related tags use the same path with
 * /related-tags appended after the encoded value.
 */
#include "tessivar_gamma/api/tags.hpp"

#include "tessivar_core/url.hpp"

namespace tessivar_gamma::api::tags {

using tessivar_core::url::encode_segment;

Request<types::Tag> Tags::get(std::string_view id) const {
    return {client_.clone(), "/tags/" + encode_segment(id)};
}

Request<types::Tag> Tags::get_by_slug(std::string_view slug) const {
    return {client_.clone(), "/tags/slug/" + encode_segment(slug)};
}

RelatedTags Tags::get_related(std::string_view id) const {
    return RelatedTags(client_.clone(), "/tags/" + encode_segment(id) + "/related-tags");
}

RelatedTags Tags::get_related_by_slug(std::string_view slug) const {
    return RelatedTags(client_.clone(), "/tags/slug/" + encode_segment(slug) + "/related-tags");
}

ListTags Tags::list() const {
    return ListTags(client_.clone());
}

}  // namespace tessivar_gamma::api::tags
