/*
 * Declares the sports routes. Sports keeps its HttpClient; list and market_types return plain
 * Requests sent as they stand. list_teams returns the ListTeams builder, whose setters add query
 * parameters and chain because it inherits PendingRequest with itself as first argument.
 */
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "tessivar_core/client.hpp"
#include "tessivar_core/json/value.hpp"
#include "tessivar_core/result.hpp"
#include "tessivar_gamma/api/pending.hpp"
#include "tessivar_gamma/error.hpp"
#include "tessivar_gamma/types/sport_metadata.hpp"
#include "tessivar_gamma/types/team.hpp"

namespace tessivar_gamma::api::sports {

using tessivar_core::Result;
using tessivar_core::client::HttpClient;

// GET /teams: a list of teams.
class ListTeams : public PendingRequest<ListTeams, std::vector<types::Team>> {
  public:
    explicit ListTeams(HttpClient client) : PendingRequest(std::move(client), "/teams") {}

    ListTeams& limit(std::uint32_t v) { return append("limit", v); }
    ListTeams& offset(std::uint32_t v) { return append("offset", v); }
    ListTeams& order(std::string_view v) { return append("order", v); }
    ListTeams& ascending(bool v) { return append("ascending", v); }
    // league, name and abbreviation take spans through append_each; the other setters pass one
    // value to append.
    ListTeams& league(std::span<const std::string> v) { return append_each("league", v); }
    ListTeams& name(std::span<const std::string> v) { return append_each("name", v); }
    ListTeams& abbreviation(std::span<const std::string> v) {
        return append_each("abbreviation", v);
    }
};

// The sports routes of one client.
class Sports {
  public:
    explicit Sports(HttpClient client) : client_(std::move(client)) {}

    // GET /sports.
    Request<std::vector<types::SportMetadata>> list() const;
    // GET /sports/market-types: the answer as it stands, whatever its shape.
    Request<tessivar_core::json::Value> market_types() const;
    // The only route here with setters; its answer decodes into a list of types::Team.
    ListTeams list_teams() const;

  private:
    HttpClient client_;
};

}  // namespace tessivar_gamma::api::sports
