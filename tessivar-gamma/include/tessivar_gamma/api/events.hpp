/*
 * Builds requests for the events routes: one event fetched by id or by slug, the filtered list of
 * events, and an event's tags and counts. `Events` holds one client and hands out the builders. A
 * `GetEvent` is given its full path by whoever creates it, so the id and slug lookups share one
 * builder type and the same options. Each setter appends a query pair through `PendingRequest` and
 * returns the builder, so calls can be chained before the request is sent.
 */
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "tessivar_core/client.hpp"
#include "tessivar_core/result.hpp"
#include "tessivar_gamma/api/pending.hpp"
#include "tessivar_gamma/error.hpp"
#include "tessivar_gamma/types/count_response.hpp"
#include "tessivar_gamma/types/event.hpp"
#include "tessivar_gamma/types/tag.hpp"

namespace tessivar_gamma::api::events {

using tessivar_core::Result;
using tessivar_core::client::HttpClient;

// GET /events/{id} or /events/slug/{slug}: one event.
class GetEvent : public PendingRequest<GetEvent, types::Event> {
  public:
    // The path is taken whole, so the caller decides between the id form and the slug form.
    GetEvent(HttpClient client, std::string path)
        : PendingRequest(std::move(client), std::move(path)) {}

    GetEvent& include_chat(bool v) { return append("include_chat", v); }
    GetEvent& include_template(bool v) { return append("include_template", v); }
};

// GET /events: a list of events.
class ListEvents : public PendingRequest<ListEvents, std::vector<types::Event>> {
  public:
    explicit ListEvents(HttpClient client) : PendingRequest(std::move(client), "/events") {}

    ListEvents& limit(std::uint32_t v) { return append("limit", v); }
    ListEvents& offset(std::uint32_t v) { return append("offset", v); }
    ListEvents& order(std::string_view v) { return append("order", v); }
    ListEvents& ascending(bool v) { return append("ascending", v); }
    // Takes a span of ids and hands it to `append_each` under the one key "id".
    ListEvents& id(std::span<const std::int64_t> v) { return append_each("id", v); }
    ListEvents& slug(std::span<const std::string> v) { return append_each("slug", v); }
    ListEvents& tag_id(std::int64_t v) { return append("tag_id", v); }
    ListEvents& tag_slug(std::string_view v) { return append("tag_slug", v); }
    ListEvents& active(bool v) { return append("active", v); }
    ListEvents& archived(bool v) { return append("archived", v); }
    ListEvents& featured(bool v) { return append("featured", v); }
    ListEvents& closed(bool v) { return append("closed", v); }
    ListEvents& liquidity_min(double v) { return append("liquidity_min", v); }
    ListEvents& liquidity_max(double v) { return append("liquidity_max", v); }
    ListEvents& volume_min(double v) { return append("volume_min", v); }
    ListEvents& volume_max(double v) { return append("volume_max", v); }
};

// The events routes of one client.
class Events {
  public:
    explicit Events(HttpClient client) : client_(std::move(client)) {}

    // Both lookups return a `GetEvent`; they differ only in the path given to it.
    GetEvent get(std::string_view id) const;
    GetEvent get_by_slug(std::string_view slug) const;
    // GET /events/{id}/tags.
    Request<std::vector<types::Tag>> tags(std::string_view id) const;
    // GET /events/{id}/tweet-count.
    Request<types::CountResponse> tweet_count(std::string_view id) const;
    // GET /events/{id}/comments/count: counted under /events, not under /comments.
    Request<types::CountResponse> comment_count(std::string_view id) const;
    ListEvents list() const;

  private:
    // Held by value and passed by value into each builder's constructor.
    HttpClient client_;
};

}  // namespace tessivar_gamma::api::events
