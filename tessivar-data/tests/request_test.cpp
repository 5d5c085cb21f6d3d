/*
 * Checks the request each data API builder produces: its path and its query pairs in order. A
 * client is built once with a local base URL; user(...) gives wallet-scoped builders, and trades,
 * holders, open_interest, leaderboard and builders give exchange-wide ones. Each row pairs
 * test::built of a finished builder with the expected path and pairs, and test::expect_requests
 * checks the table.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "tessivar_data/client.hpp"
#include "tessivar_testing/requests.hpp"

namespace {

namespace types = tessivar_data::types;
using tessivar_data::api::leaderboard::LeaderboardOrderBy;
using tessivar_data::client::DataApi;
using test::built;
using test::Pairs;

// Sets only base_url, moves the builder into build and dereferences the result, so the tests rely
// on this build succeeding.
DataApi data_api() {
    auto builder = DataApi::builder();
    builder.base_url = "http://127.0.0.1:9";
    return *std::move(builder).build();
}

// Each builder's path, and its pairs in the order of the setter calls: camelCase keys,
// lists joined with "," (nothing for an empty one), values in their query text.
TEST(DataRequests, PathsAndQueryPairsInCallOrder) {
    const DataApi api = data_api();
    const auto user = api.user("0xAbC");
    // none and one_empty differ: an empty list adds no pair, while a list holding one empty string
    // adds market with an empty value. comma's elements already contain a comma and are joined as
    // they are, so {"a,b","c"} becomes a,b,c.
    const std::vector<std::string> ab{"A", "B"}, none, one_empty{""}, comma{"a,b", "c"};
    const std::vector<types::ActivityType> kinds{
        types::ActivityType::Trade, types::ActivityType::Unknown, types::ActivityType::Redeem};
    // Unknown is left out of the joined type list (kinds gives TRADE,REDEEM), so a list of only
    // Unknown, like an empty list, adds no type pair.
    const std::vector<types::ActivityType> unknown_only{types::ActivityType::Unknown};

    // A wallet builder always starts with its user pair, even for an empty wallet, while
    // exchange-wide builders start empty. Calling a setter again adds a second pair rather than
    // replacing the first (limit 2 then 3), and an empty list adds nothing. Floats are written
    // without exponents: 1e20 as 100000000000000000000, -0.0 as -0, 1e-7 as 0.0000001.
    // Enumerations are written in upper snake case, such as CASH_PNL.
    const test::RequestRow rows[] = {
        {"positions, every setter",
         built(user.list_positions()
                   .market(ab)
                   .event_id(comma)
                   .size_threshold(1.0)
                   .redeemable(false)
                   .mergeable(true)
                   .limit(0)
                   .offset(4294967295u)
                   .sort_by(types::OpenPositionSortBy::CashPnl)
                   .sort_direction(types::SortDirection::Desc)
                   .title("")),
         "/positions",
         {{"user", "0xAbC"},
          {"market", "A,B"},
          {"eventId", "a,b,c"},
          {"sizeThreshold", "1"},
          {"redeemable", "false"},
          {"mergeable", "true"},
          {"limit", "0"},
          {"offset", "4294967295"},
          {"sortBy", "CASH_PNL"},
          {"sortDirection", "DESC"},
          {"title", ""}}},
        {"positions, setters out of order and repeated",
         built(user.list_positions().limit(2).size_threshold(0.1).limit(3).market(none)),
         "/positions",
         {{"user", "0xAbC"}, {"limit", "2"}, {"sizeThreshold", "0.1"}, {"limit", "3"}}},
        {"positions, thresholds without exponents",
         built(
             user.list_positions().size_threshold(1e20).size_threshold(-0.0).size_threshold(1e-7)),
         "/positions",
         {{"user", "0xAbC"},
          {"sizeThreshold", "100000000000000000000"},
          {"sizeThreshold", "-0"},
          {"sizeThreshold", "0.0000001"}}},
        {"value", built(user.positions_value().market(none)), "/value", {{"user", "0xAbC"}}},
        {"value, one empty market",
         built(user.positions_value().market(one_empty)),
         "/value",
         {{"user", "0xAbC"}, {"market", ""}}},
        {"closed positions",
         built(user.closed_positions()
                   .market(ab)
                   .event_id(none)
                   .title("Fed")
                   .limit(10)
                   .offset(20)
                   .sort_by(types::ClosedPositionSortBy::RealizedPnl)
                   .sort_direction(types::SortDirection::Asc)),
         "/closed-positions",
         {{"user", "0xAbC"},
          {"market", "A,B"},
          {"title", "Fed"},
          {"limit", "10"},
          {"offset", "20"},
          {"sortBy", "REALIZED_PNL"},
          {"sortDirection", "ASC"}}},
        {"wallet trades",
         built(user.trades()
                   .market(ab)
                   .event_id(ab)
                   .side(types::TradeSide::Sell)
                   .taker_only(true)
                   .filter_type(types::TradeFilterType::Tokens)
                   .filter_amount(0.25)
                   .limit(5)
                   .offset(1)),
         "/trades",
         {{"user", "0xAbC"},
          {"market", "A,B"},
          {"eventId", "A,B"},
          {"side", "SELL"},
          {"takerOnly", "true"},
          {"filterType", "TOKENS"},
          {"filterAmount", "0.25"},
          {"limit", "5"},
          {"offset", "1"}}},
        {"activity",
         built(user.activity()
                   .market(none)
                   .event_id(ab)
                   .activity_type(kinds)
                   .side(types::TradeSide::Buy)
                   .start(-5)
                   .end(std::numeric_limits<std::int64_t>::max())
                   .limit(1)
                   .offset(2)
                   .sort_by(types::UserActivitySortBy::Cash)
                   .sort_direction(types::SortDirection::Desc)),
         "/activity",
         {{"user", "0xAbC"},
          {"eventId", "A,B"},
          {"type", "TRADE,REDEEM"},
          {"side", "BUY"},
          {"start", "-5"},
          {"end", "9223372036854775807"},
          {"limit", "1"},
          {"offset", "2"},
          {"sortBy", "CASH"},
          {"sortDirection", "DESC"}}},
        {"activity, only unknown kinds",
         built(user.activity().activity_type(unknown_only).activity_type({})),
         "/activity",
         {{"user", "0xAbC"}}},
        {"empty wallet", built(api.user("").list_positions()), "/positions", {{"user", ""}}},
        {"exchange trades, none", built(api.trades().list()), "/trades", {}},
        {"exchange trades",
         built(api.trades()
                   .list()
                   .user("0x1")
                   .market(ab)
                   .side(types::TradeSide::Unknown)
                   .filter_type(types::TradeFilterType::Cash)
                   .filter_amount(1e21)
                   .taker_only(false)),
         "/trades",
         {{"user", "0x1"},
          {"market", "A,B"},
          {"side", "UNKNOWN"},
          {"filterType", "CASH"},
          {"filterAmount", "1000000000000000000000"},
          {"takerOnly", "false"}}},
        {"exchange trades, side and limit",
         built(api.trades().list().side(types::TradeSide::Sell).limit(10)),
         "/trades",
         {{"side", "SELL"}, {"limit", "10"}}},
        {"holders", built(api.holders().list(ab)), "/holders", {{"market", "A,B"}}},
        {"holders, no market", built(api.holders().list(none)), "/holders", {}},
        {"holders, options",
         built(api.holders().list(std::vector<std::string>{"A"}).limit(20).min_balance(0)),
         "/holders",
         {{"market", "A"}, {"limit", "20"}, {"minBalance", "0"}}},
        {"open interest", built(api.open_interest().get()), "/oi", {}},
        {"open interest, markets",
         built(api.open_interest().get().market(ab)),
         "/oi",
         {{"market", "A,B"}}},
        {"leaderboard", built(api.leaderboard().get()), "/v1/leaderboard", {}},
        {"leaderboard, every setter",
         built(api.leaderboard()
                   .get()
                   .time_period(types::LeaderboardPeriod::Week)
                   .category(types::LeaderboardCategory::Sports)
                   .order_by(LeaderboardOrderBy::Vol)
                   .limit(25)
                   .limit(50)
                   .offset(0)
                   .user("0x2")
                   .user_name("")),
         "/v1/leaderboard",
         {{"timePeriod", "WEEK"},
          {"category", "SPORTS"},
          {"orderBy", "VOL"},
          {"limit", "25"},
          {"limit", "50"},
          {"offset", "0"},
          {"user", "0x2"},
          {"userName", ""}}},
        {"builder leaderboard",
         built(api.builders()
                   .leaderboard()
                   .time_period(types::LeaderboardPeriod::All)
                   .limit(3)
                   .offset(6)),
         "/v1/builders/leaderboard",
         {{"timePeriod", "ALL"}, {"limit", "3"}, {"offset", "6"}}},
        {"builder volume",
         built(api.builders().volume().time_period(types::LeaderboardPeriod::Day)),
         "/v1/builders/volume",
         {{"timePeriod", "DAY"}}},
    };
    test::expect_requests(rows);
}

}  // namespace
