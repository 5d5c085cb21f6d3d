/*
 * Declares the public search. PublicSearch builds the GET, and the record tables at the end map
 * the answer's camelCase keys onto SearchResponse and SearchProfile. The events and tags of a
 * result reuse the Event and Tag types of the other routes. Search only keeps its HttpClient and
 * hands out one PublicSearch per query.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "tessivar_core/client.hpp"
#include "tessivar_core/json/record.hpp"
#include "tessivar_core/result.hpp"
#include "tessivar_gamma/api/pending.hpp"
#include "tessivar_gamma/error.hpp"
#include "tessivar_gamma/types/event.hpp"
#include "tessivar_gamma/types/tag.hpp"

namespace tessivar_gamma::api::search {

using tessivar_core::Result;
using tessivar_core::client::HttpClient;

// One profile hit of a search.
struct SearchProfile {
    // Every member is optional, and the table below marks none of them defaulted; it maps each
    // member to its camelCase key, e.g. proxy_wallet to proxyWallet.
    std::optional<std::string> name;
    std::optional<bool> display_username_public;
    std::optional<std::string> profile_image;
    std::optional<std::string> pseudonym;
    std::optional<std::string> bio;
    std::optional<std::string> proxy_wallet;
};

// The result of the public search. A null profile hit keeps its place in the list.
struct SearchResponse {
    // Optional entries let a list such as [{...}, null] keep both places, so an index still lines
    // up with the answer.
    std::vector<std::optional<SearchProfile>> profiles;
    std::vector<types::Event> events;
    std::vector<types::Tag> tags;
};

// GET /public-search: the query text always goes first, as "q".
class PublicSearch : public PendingRequest<PublicSearch, SearchResponse> {
  public:
    // Calls append for "q" in the constructor body, before any setter can run on the object, which
    // is how the query lands first; the builder that append returns is not needed here.
    PublicSearch(HttpClient client, std::string_view query)
        : PendingRequest(std::move(client), "/public-search") {
        append("q", query);
    }

    PublicSearch& limit_per_type(std::uint32_t v) { return append("limit_per_type", v); }
    PublicSearch& page(std::uint32_t v) { return append("page", v); }
    PublicSearch& cache(bool v) { return append("cache", v); }
    PublicSearch& events_status(std::string_view v) { return append("events_status", v); }
    // The only list filter of this builder: the span goes through append_each.
    PublicSearch& events_tag(std::span<const std::int64_t> v) {
        return append_each("events_tag", v);
    }
    // Takes an int32, not a bool as cache, search_tags and search_profiles do.
    PublicSearch& keep_closed_markets(std::int32_t v) { return append("keep_closed_markets", v); }
    PublicSearch& sort(std::string_view v) { return append("sort", v); }
    PublicSearch& search_tags(bool v) { return append("search_tags", v); }
    PublicSearch& search_profiles(bool v) { return append("search_profiles", v); }
};

// The search route of one client.
class Search {
  public:
    explicit Search(HttpClient client) : client_(std::move(client)) {}

    PublicSearch public_search(std::string_view query) const;

  private:
    HttpClient client_;
};

}  // namespace tessivar_gamma::api::search

namespace tessivar_core::json {
// clang-format off
template <>
inline constexpr auto record_fields<tessivar_gamma::api::search::SearchProfile> = [] {
    using R = tessivar_gamma::api::search::SearchProfile;
    return fields("SearchProfile",
        field("name", &R::name),
        field("displayUsernamePublic", &R::display_username_public),
        field("profileImage", &R::profile_image),
        field("pseudonym", &R::pseudonym),
        field("bio", &R::bio),
        field("proxyWallet", &R::proxy_wallet));
}();
// clang-format on

// clang-format off
template <>
inline constexpr auto record_fields<tessivar_gamma::api::search::SearchResponse> = [] {
    using R = tessivar_gamma::api::search::SearchResponse;
    // All three lists are marked defaulted, unlike every SearchProfile member.
    return fields("SearchResponse",
        field("profiles", &R::profiles, defaulted),
        field("events", &R::events, defaulted),
        field("tags", &R::tags, defaulted));
}();
// clang-format on
}  // namespace tessivar_core::json
