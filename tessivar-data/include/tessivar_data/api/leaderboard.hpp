/*
 * Declares the trader leaderboard request. LeaderboardOrderBy gets its query texts from a
 * param_texts specialization, one text per enumerator in enumerator order, and the using
 * declarations let argument-dependent lookup find types::query_text and to_string for it.
 * GetLeaderboard chains setters that add query pairs through append. LeaderboardApi builds a new
 * request from a cloned client on every call. The record_fields specialization maps
 * TraderRanking's members to the exchange's camelCase keys, and none of them is renamed for
 * writing.
 */
#pragma once
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tessivar_core/client.hpp"
#include "tessivar_core/json/record.hpp"
#include "tessivar_data/api/pending.hpp"
#include "tessivar_data/types/params.hpp"

namespace tessivar_data::api::leaderboard {

using tessivar_core::client::HttpClient;

// What the trader leaderboard ranks by.
enum class LeaderboardOrderBy { Pnl, Vol };

// Found by argument-dependent lookup for the enumeration above.
using types::query_text;
using types::to_string;

}  // namespace tessivar_data::api::leaderboard

// Before the first setter that writes it.
template <>
inline constexpr std::array<std::string_view, 2>
    tessivar_data::types::param_texts<tessivar_data::api::leaderboard::LeaderboardOrderBy>{"PNL",
                                                                                           "VOL"};

namespace tessivar_data::api::leaderboard {

// One trader on the trader leaderboard; `rank` stays the text sent.
struct TraderRanking {
    // Kept as the text sent, not turned into a number.
    std::string rank;
    std::string proxy_wallet;
    std::optional<std::string> user_name;
    double vol = 0.0;
    double pnl = 0.0;
    std::optional<std::string> profile_image;
    // Absent when the trader has no linked X name.
    std::optional<std::string> x_username;
    std::optional<bool> verified_badge;
};

// GET /v1/leaderboard.
class GetLeaderboard : public PendingRequest<GetLeaderboard, std::vector<TraderRanking>> {
  public:
    explicit GetLeaderboard(HttpClient client)
        : PendingRequest(std::move(client), "/v1/leaderboard") {}

    GetLeaderboard& category(types::LeaderboardCategory v) { return append("category", v); }
    GetLeaderboard& time_period(types::LeaderboardPeriod v) { return append("timePeriod", v); }
    // Sent as PNL or VOL, from the param_texts specialization above.
    GetLeaderboard& order_by(LeaderboardOrderBy v) { return append("orderBy", v); }
    GetLeaderboard& limit(std::uint32_t v) { return append("limit", v); }
    GetLeaderboard& offset(std::uint32_t v) { return append("offset", v); }
    // The user and userName texts are appended as given.
    GetLeaderboard& user(std::string_view v) { return append("user", v); }
    GetLeaderboard& user_name(std::string_view v) { return append("userName", v); }
};

// The trader leaderboard route of one client.
class LeaderboardApi {
  public:
    explicit LeaderboardApi(HttpClient client) : client_(std::move(client)) {}

    // A new request from a clone each time, so earlier setter calls never carry over.
    GetLeaderboard get() const { return GetLeaderboard(client_.clone()); }

  private:
    HttpClient client_;
};

}  // namespace tessivar_data::api::leaderboard

namespace tessivar_core::json {
// clang-format off
template <>
inline constexpr auto record_fields<tessivar_data::api::leaderboard::TraderRanking> = [] {
    using R = tessivar_data::api::leaderboard::TraderRanking;
    // Unlike BuilderRanking, no written_as is given, so proxyWallet and the other camelCase keys
    // are both read and written under the same name.
    return fields("TraderRanking",
        field("rank", &R::rank),
        field("proxyWallet", &R::proxy_wallet),
        field("userName", &R::user_name),
        field("vol", &R::vol),
        field("pnl", &R::pnl),
        field("profileImage", &R::profile_image),
        field("xUsername", &R::x_username),
        field("verifiedBadge", &R::verified_badge));
}();
// clang-format on
}  // namespace tessivar_core::json
