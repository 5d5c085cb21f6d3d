#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "frame/task.hpp"
#include "tessivar_data/api/leaderboard.hpp"
#include "tessivar_data/types/activity_type.hpp"
#include "tessivar_data/types/params.hpp"
#include "tessivar_data/types/trade_side.hpp"

// The option texts of the Data API methods as their query enumerations. Each parser
// takes the text in any letter case (Unicode's full upper-case mapping) and refuses
// any other with ValueError "invalid value '{text}', expected one of: {names}", the
// accepted names joined by ", " in the order below. None needs the interpreter lock.
namespace tessivar_py::clients::data {

namespace types = tessivar_data::types;

// DAY, WEEK, MONTH, ALL.
frame::Outcome<types::LeaderboardPeriod> parse_time_period(std::string_view text);
// TRADE, SPLIT, MERGE, REDEEM, REWARD, CONVERSION, MAKER_REBATE, REFERRAL_REWARD,
// TAKER_REBATE: the kinds a filter may ask for, which the activity record's DEPOSIT,
// WITHDRAWAL and YIELD are not.
frame::Outcome<types::ActivityType> parse_activity_type(std::string_view text);
// ASC, DESC.
frame::Outcome<types::SortDirection> parse_sort_direction(std::string_view text);
// TIMESTAMP, TOKENS, CASH.
frame::Outcome<types::UserActivitySortBy> parse_activity_sort_by(std::string_view text);
// CURRENT, INITIAL, TOKENS, CASH_PNL, PERCENT_PNL, TITLE, RESOLVING, PRICE, AVG_PRICE.
frame::Outcome<types::OpenPositionSortBy> parse_position_sort_by(std::string_view text);
// CASH, TOKENS.
frame::Outcome<types::TradeFilterType> parse_trade_filter_type(std::string_view text);
// OVERALL, POLITICS, SPORTS, ESPORTS, CRYPTO, CULTURE, MENTIONS, WEATHER, ECONOMICS,
// TECH, FINANCE.
frame::Outcome<types::LeaderboardCategory> parse_leaderboard_category(std::string_view text);
// PNL, VOL.
frame::Outcome<tessivar_data::api::leaderboard::LeaderboardOrderBy> parse_leaderboard_order_by(
    std::string_view text);
// REALIZED_PNL, TITLE, PRICE, AVG_PRICE, TIMESTAMP.
frame::Outcome<types::ClosedPositionSortBy> parse_closed_position_sort_by(std::string_view text);

// The side of a trade filter: the order side's parser (BUY, SELL), its answer as the
// trade side, whose catch-all it never gives.
frame::Outcome<types::TradeSide> parse_trade_side(std::string_view text);

// A list of activity kinds, item by item in list order; the first refusal is the outcome.
frame::Outcome<std::vector<types::ActivityType>> parse_activity_types(
    std::vector<std::string> texts);

}  // namespace tessivar_py::clients::data
