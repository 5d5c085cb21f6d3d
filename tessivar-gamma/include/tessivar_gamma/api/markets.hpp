/*
 * Builds the GET requests of the markets routes. Markets keeps the HttpClient it was given and
 * hands out one builder or Request per route. GetMarket and ListMarkets each inherit
 * PendingRequest with themselves as first argument, so every setter returns the builder and calls
 * chain, as in markets.list().limit(10).offset(20). Both builders decode into types::Market, one
 * market or a list of them.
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
#include "tessivar_gamma/types/market.hpp"
#include "tessivar_gamma/types/tag.hpp"

namespace tessivar_gamma::api::markets {

using tessivar_core::Result;
using tessivar_core::client::HttpClient;

// GET /markets/{id} or /markets/slug/{slug}: one market.
class GetMarket : public PendingRequest<GetMarket, types::Market> {
  public:
    // Takes the path whole, whether it names the market by id or by slug; get and get_by_slug both
    // return this builder.
    GetMarket(HttpClient client, std::string path)
        : PendingRequest(std::move(client), std::move(path)) {}

    GetMarket& include_tag(bool v) { return append("include_tag", v); }
};

// GET /markets: a list of markets. The open filter has no key of its own: it goes out
// as `closed` with the negated value.
class ListMarkets : public PendingRequest<ListMarkets, std::vector<types::Market>> {
  public:
    explicit ListMarkets(HttpClient client) : PendingRequest(std::move(client), "/markets") {}

    ListMarkets& limit(std::uint32_t v) { return append("limit", v); }
    ListMarkets& offset(std::uint32_t v) { return append("offset", v); }
    ListMarkets& order(std::string_view v) { return append("order", v); }
    ListMarkets& ascending(bool v) { return append("ascending", v); }
    // The four list filters (id, slug, clob_token_ids, condition_ids) take a span and go through
    // append_each; every other setter passes a single value to append.
    ListMarkets& id(std::span<const std::int64_t> v) { return append_each("id", v); }
    ListMarkets& slug(std::span<const std::string> v) { return append_each("slug", v); }
    ListMarkets& clob_token_ids(std::span<const std::string> v) {
        return append_each("clob_token_ids", v);
    }
    ListMarkets& condition_ids(std::span<const std::string> v) {
        return append_each("condition_ids", v);
    }
    // Liquidity and volume bounds go out as doubles, with one setter for each end of the range.
    ListMarkets& liquidity_num_min(double v) { return append("liquidity_num_min", v); }
    ListMarkets& liquidity_num_max(double v) { return append("liquidity_num_max", v); }
    ListMarkets& volume_num_min(double v) { return append("volume_num_min", v); }
    ListMarkets& volume_num_max(double v) { return append("volume_num_max", v); }
    ListMarkets& tag_id(std::int64_t v) { return append("tag_id", v); }
    ListMarkets& related_tags(bool v) { return append("related_tags", v); }
    ListMarkets& closed(bool v) { return append("closed", v); }
    ListMarkets& archived(bool v) { return append("archived", v); }
};

// The markets routes of one client.
class Markets {
  public:
    explicit Markets(HttpClient client) : client_(std::move(client)) {}

    GetMarket get(std::string_view id) const;
    GetMarket get_by_slug(std::string_view slug) const;
    // GET /markets/{id}/tags.
    Request<std::vector<types::Tag>> tags(std::string_view id) const;
    ListMarkets list() const;

  private:
    HttpClient client_;
};

}  // namespace tessivar_gamma::api::markets
