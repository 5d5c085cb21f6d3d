/*
 * Declares the tags routes. Tags keeps its HttpClient and returns plain Requests for one tag by id
 * or by slug. For the listing and for related tags it returns builders whose setters chain through
 * PendingRequest.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "tessivar_core/client.hpp"
#include "tessivar_core/result.hpp"
#include "tessivar_gamma/api/pending.hpp"
#include "tessivar_gamma/error.hpp"
#include "tessivar_gamma/types/tag.hpp"

namespace tessivar_gamma::api::tags {

using tessivar_core::Result;
using tessivar_core::client::HttpClient;

// GET /tags: a list of tags.
class ListTags : public PendingRequest<ListTags, std::vector<types::Tag>> {
  public:
    explicit ListTags(HttpClient client) : PendingRequest(std::move(client), "/tags") {}

    // Every ListTags setter passes one value to append; no filter here takes a span.
    ListTags& limit(std::uint32_t v) { return append("limit", v); }
    ListTags& offset(std::uint32_t v) { return append("offset", v); }
    ListTags& order(std::string_view v) { return append("order", v); }
    ListTags& ascending(bool v) { return append("ascending", v); }
    ListTags& include_template(bool v) { return append("include_template", v); }
    ListTags& is_carousel(bool v) { return append("is_carousel", v); }
};

// GET /tags/{id}/related-tags or /tags/slug/{slug}/related-tags: the links of a tag.
class RelatedTags : public PendingRequest<RelatedTags, std::vector<types::RelatedTag>> {
  public:
    // Takes the path whole, by id or by slug; it decodes into types::RelatedTag, not types::Tag.
    RelatedTags(HttpClient client, std::string path)
        : PendingRequest(std::move(client), std::move(path)) {}

    RelatedTags& omit_empty(bool v) { return append("omit_empty", v); }
    RelatedTags& status(std::string_view v) { return append("status", v); }
};

// The tags routes of one client.
class Tags {
  public:
    explicit Tags(HttpClient client) : client_(std::move(client)) {}

    // GET /tags/{id}.
    Request<types::Tag> get(std::string_view id) const;
    // GET /tags/slug/{slug}.
    Request<types::Tag> get_by_slug(std::string_view slug) const;
    // Unlike get and get_by_slug, these return a builder, so omit_empty and status can still be
    // set.
    RelatedTags get_related(std::string_view id) const;
    RelatedTags get_related_by_slug(std::string_view slug) const;
    ListTags list() const;

  private:
    HttpClient client_;
};

}  // namespace tessivar_gamma::api::tags
