/*
 * Declares typed requests for the builder leaderboard and builder volume routes. Each request
 * class derives from PendingRequest with itself and its decoded result type, and its setters add
 * query pairs through append, returning the request for chaining. BuildersApi keeps one client and
 * builds each request from its own clone of it. The record_fields specializations map each
 * struct's members to the exchange's JSON keys. Keys given with written_as are written back under
 * that snake_case name.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tessivar_core/client.hpp"
#include "tessivar_core/json/record.hpp"
#include "tessivar_data/api/pending.hpp"
#include "tessivar_data/types/params.hpp"

namespace tessivar_data::api::builders {

using tessivar_core::client::HttpClient;

// One builder on the builder leaderboard; `rank` stays the text sent. Read under the
// exchange's camelCase keys, the two-word members written back in snake_case.
struct BuilderRanking {
    std::string rank;
    std::string builder;
    double volume = 0.0;
    // An unsigned 64-bit count.
    std::uint64_t active_users = 0;
    bool verified = false;
    // Absent when the answer has no logo.
    std::optional<std::string> builder_logo;
};

// One row of the builders' volume; `dt` and `rank` stay the texts sent.
struct BuilderVolume {
    std::string dt;
    std::string builder;
    std::optional<std::string> builder_logo;
    bool verified = false;
    double volume = 0.0;
    std::uint64_t active_users = 0;
    std::string rank;
};

// GET /v1/builders/leaderboard.
class GetBuilderLeaderboard
    : public PendingRequest<GetBuilderLeaderboard, std::vector<BuilderRanking>> {
  public:
    explicit GetBuilderLeaderboard(HttpClient client)
        : PendingRequest(std::move(client), "/v1/builders/leaderboard") {}

    // The enum is sent under the key timePeriod; PendingRequest turns it into its query text.
    GetBuilderLeaderboard& time_period(types::LeaderboardPeriod v) {
        return append("timePeriod", v);
    }
    // Each setter returns this request, so calls can be chained before sending.
    GetBuilderLeaderboard& limit(std::uint32_t v) { return append("limit", v); }
    GetBuilderLeaderboard& offset(std::uint32_t v) { return append("offset", v); }
};

// GET /v1/builders/volume.
class GetBuilderVolume : public PendingRequest<GetBuilderVolume, std::vector<BuilderVolume>> {
  public:
    explicit GetBuilderVolume(HttpClient client)
        : PendingRequest(std::move(client), "/v1/builders/volume") {}

    GetBuilderVolume& time_period(types::LeaderboardPeriod v) { return append("timePeriod", v); }
};

// The builder routes of one client.
class BuildersApi {
  public:
    explicit BuildersApi(HttpClient client) : client_(std::move(client)) {}

    // Each call clones the client, so separate requests never share query pairs.
    GetBuilderLeaderboard leaderboard() const { return GetBuilderLeaderboard(client_.clone()); }
    GetBuilderVolume volume() const { return GetBuilderVolume(client_.clone()); }

  private:
    HttpClient client_;
};

}  // namespace tessivar_data::api::builders

namespace tessivar_core::json {
// clang-format off
template <>
inline constexpr auto record_fields<tessivar_data::api::builders::BuilderRanking> = [] {
    using R = tessivar_data::api::builders::BuilderRanking;
    return fields("BuilderRanking",
        field("rank", &R::rank),
        field("builder", &R::builder),
        field("volume", &R::volume),
        field("activeUsers", &R::active_users, written_as("active_users")),
        field("verified", &R::verified),
        field("builderLogo", &R::builder_logo, written_as("builder_logo")));
}();

template <>
inline constexpr auto record_fields<tessivar_data::api::builders::BuilderVolume> = [] {
    using R = tessivar_data::api::builders::BuilderVolume;
    // Same keys as BuilderRanking plus dt.
    return fields("BuilderVolume",
        field("dt", &R::dt),
        field("builder", &R::builder),
        field("builderLogo", &R::builder_logo, written_as("builder_logo")),
        field("verified", &R::verified),
        field("volume", &R::volume),
        field("activeUsers", &R::active_users, written_as("active_users")),
        field("rank", &R::rank));
}();
// clang-format on
}  // namespace tessivar_core::json
