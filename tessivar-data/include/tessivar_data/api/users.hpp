/*
 * Builds the requests for one wallet's Data API routes. UserApi holds a data-host client and a
 * wallet address, and each accessor gives a fresh builder its own clone of the client along with
 * the address. The builder's constructor appends that address as "user" before any filter a caller
 * chains. The setters append query pairs and return the builder for chaining, and sending and
 * decoding are left to the PendingRequest base. Only `traded` sends at once, and its answer
 * decodes into UserTraded through the record table at the end of the file.
 */
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "tessivar_core/client.hpp"
#include "tessivar_core/json/record.hpp"
#include "tessivar_core/result.hpp"
#include "tessivar_data/api/pending.hpp"
#include "tessivar_data/api/trades.hpp"
#include "tessivar_data/error.hpp"
#include "tessivar_data/types/activity.hpp"
#include "tessivar_data/types/activity_type.hpp"
#include "tessivar_data/types/closed_position.hpp"
#include "tessivar_data/types/params.hpp"
#include "tessivar_data/types/position.hpp"
#include "tessivar_data/types/user_value.hpp"

namespace tessivar_data::api::users {

using tessivar_core::Result;
using tessivar_core::client::HttpClient;

// How many markets a wallet has traded in: the whole "/traded" answer.
struct UserTraded {
    // Read from the answer's "user" member.
    std::string user;
    // Stays 0 until a decoded answer fills it; unsigned, so it can never be negative.
    std::uint64_t traded = 0;
};

// GET /positions: a wallet's open positions.
class ListPositions : public PendingRequest<ListPositions, std::vector<types::Position>> {
  public:
    // The address is appended in the constructor body, so it is always the first pair, ahead of
    // any filter chained later.
    ListPositions(HttpClient client, std::string_view user)
        : PendingRequest(std::move(client), "/positions") {
        append("user", user);
    }

    // Ids are joined with ",", and an empty span adds no pair.
    ListPositions& market(std::span<const std::string> v) { return append_joined("market", v); }
    ListPositions& event_id(std::span<const std::string> v) { return append_joined("eventId", v); }
    ListPositions& size_threshold(double v) { return append("sizeThreshold", v); }
    ListPositions& redeemable(bool v) { return append("redeemable", v); }
    ListPositions& mergeable(bool v) { return append("mergeable", v); }
    ListPositions& limit(std::uint32_t v) { return append("limit", v); }
    ListPositions& offset(std::uint32_t v) { return append("offset", v); }
    // Sends the member's wire text from the params table; for example, CashPnl goes out as
    // "CASH_PNL".
    ListPositions& sort_by(types::OpenPositionSortBy v) { return append("sortBy", v); }
    ListPositions& sort_direction(types::SortDirection v) { return append("sortDirection", v); }
    ListPositions& title(std::string_view v) { return append("title", v); }
};

// GET /value: the value of a wallet's positions.
class GetPositionValue : public PendingRequest<GetPositionValue, std::vector<types::UserValue>> {
  public:
    // Same pattern as ListPositions: "user" is appended first, on the "/value" path.
    GetPositionValue(HttpClient client, std::string_view user)
        : PendingRequest(std::move(client), "/value") {
        append("user", user);
    }

    // The only filter this route offers.
    GetPositionValue& market(std::span<const std::string> v) { return append_joined("market", v); }
};

// GET /closed-positions: a wallet's closed positions.
class ListClosedPositions
    : public PendingRequest<ListClosedPositions, std::vector<types::ClosedPosition>> {
  public:
    // "user" is appended first, on the "/closed-positions" path.
    ListClosedPositions(HttpClient client, std::string_view user)
        : PendingRequest(std::move(client), "/closed-positions") {
        append("user", user);
    }

    ListClosedPositions& market(std::span<const std::string> v) {
        return append_joined("market", v);
    }
    ListClosedPositions& event_id(std::span<const std::string> v) {
        return append_joined("eventId", v);
    }
    ListClosedPositions& title(std::string_view v) { return append("title", v); }
    ListClosedPositions& limit(std::uint32_t v) { return append("limit", v); }
    ListClosedPositions& offset(std::uint32_t v) { return append("offset", v); }
    // Uses ClosedPositionSortBy, not the open-position set; for example, Timestamp goes out as
    // "TIMESTAMP".
    ListClosedPositions& sort_by(types::ClosedPositionSortBy v) { return append("sortBy", v); }
    ListClosedPositions& sort_direction(types::SortDirection v) {
        return append("sortDirection", v);
    }
};

// GET /trades for one wallet: the exchange-wide trades route with the wallet first.
class ListUserTrades : public trades::TradeList<ListUserTrades> {
  public:
    // TradeList's constructor is protected, so only derived builders reach "/trades". This one
    // appends the wallet at once and, unlike ListTrades, offers no `user` setter to change it.
    ListUserTrades(HttpClient client, std::string_view user) : TradeList(std::move(client)) {
        append("user", user);
    }
};

// GET /activity: a wallet's activity feed.
class ListActivity : public PendingRequest<ListActivity, std::vector<types::Activity>> {
  public:
    // "user" is appended first, on the "/activity" path.
    ListActivity(HttpClient client, std::string_view user)
        : PendingRequest(std::move(client), "/activity") {
        append("user", user);
    }

    ListActivity& market(std::span<const std::string> v) { return append_joined("market", v); }
    ListActivity& event_id(std::span<const std::string> v) { return append_joined("eventId", v); }
    // The kinds' texts joined with ","; `Unknown` names no kind and is left out, and a
    // list left empty sends nothing.
    ListActivity& activity_type(std::span<const types::ActivityType> v);
    ListActivity& side(types::TradeSide v) { return append("side", v); }
    // Signed 64-bit bounds, sent as given with no conversion here.
    ListActivity& start(std::int64_t v) { return append("start", v); }
    ListActivity& end(std::int64_t v) { return append("end", v); }
    ListActivity& limit(std::uint32_t v) { return append("limit", v); }
    ListActivity& offset(std::uint32_t v) { return append("offset", v); }
    // For example, Cash goes out as "CASH".
    ListActivity& sort_by(types::UserActivitySortBy v) { return append("sortBy", v); }
    ListActivity& sort_direction(types::SortDirection v) { return append("sortDirection", v); }
};

// The routes of one wallet. The address goes out unchanged as the first pair, "user".
class UserApi {
  public:
    // Takes the address by value and moves it in, so callers may pass a temporary.
    UserApi(HttpClient client, std::string user)
        : client_(std::move(client)), user_(std::move(user)) {}

    // Brace-initialised through the builder's two-argument constructor, each call on a new clone,
    // so builders from one UserApi do not share query state.
    ListPositions list_positions() const { return {client_.clone(), user_}; }
    GetPositionValue positions_value() const { return {client_.clone(), user_}; }
    ListClosedPositions closed_positions() const { return {client_.clone(), user_}; }
    ListUserTrades trades() const { return {client_.clone(), user_}; }
    ListActivity activity() const { return {client_.clone(), user_}; }
    // GET /traded, sent at once.
    boost::asio::awaitable<Result<UserTraded, error::DataApiError>> traded() const;

    // A reference into this object, valid only while the UserApi lives.
    const std::string& user() const { return user_; }

  private:
    // The data-host client, cloned for every builder.
    HttpClient client_;
    // Kept as given and never checked or normalised here.
    std::string user_;
};

}  // namespace tessivar_data::api::users

namespace tessivar_core::json {
// Binds the JSON members "user" and "traded" to the two fields under the record name "UserTraded".
template <>
inline constexpr auto record_fields<tessivar_data::api::users::UserTraded> = [] {
    using R = tessivar_data::api::users::UserTraded;
    return fields("UserTraded", field("user", &R::user), field("traded", &R::traded));
}();
}  // namespace tessivar_core::json
