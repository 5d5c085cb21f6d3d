#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "tessivar_core/json/enum.hpp"
#include "tessivar_data/types/params.hpp"

// What every family of Data API v2 records shares: the enumerations and the index of
// an outcome. The same wire text serves a record member and a query value.
//
// Record enumerations are read from answers and never fail one: `EnumOrText<XCase>`
// holds a case or, in `XCase::Other`, any other text, written back unchanged. Parameter
// enumerations only go into queries and accept their exact wire texts only
// (`tessivar_data::types::parse_param`, `param_texts`).
namespace tessivar_data::v2::types::common {

// The index of an outcome within its market: a plain JSON integer from 0 to 4294967295,
// never a string.
using OutcomeIndex = std::uint32_t;

// ---- record enumerations

enum class ActivityTypeCase : std::uint8_t {
    Trade,
    Split,
    Merge,
    Redeem,
    Reward,
    Conversion,
    Deposit,
    Withdrawal,
    Yield,
    MakerRebate,
    ReferralReward,
    TakerRebate,
    Tip,
    Other,
};

// An activity row may have no side at all; that empty text is a case of its own.
enum class ActivitySideCase : std::uint8_t { Buy, Sell, In, Out, Empty, Other };

enum class TradeSideCase : std::uint8_t { Buy, Sell, Other };

enum class PositionStatusCase : std::uint8_t {
    Open,
    Redeemable,
    RedeemableLost,
    Mergeable,
    Closed,
    Other,
};

// ---- parameter enumerations

enum class FilterType : std::uint8_t { Cash, Tokens };
enum class TimePeriod : std::uint8_t { Day, Week, Month, All };
enum class PnlInterval : std::uint8_t {
    Max,
    All,
    OneMonth,
    OneWeek,
    OneDay,
    TwelveHours,
    SixHours,
};
enum class PnlFidelity : std::uint8_t { OneDay, EighteenHours, TwelveHours, ThreeHours, OneHour };
enum class PricesInterval : std::uint8_t {
    Max,
    All,
    OneMonth,
    OneWeek,
    OneDay,
    SixHours,
    OneHour,
};
enum class ActivitySortBy : std::uint8_t { Timestamp };
enum class PositionSortBy : std::uint8_t {
    CurrentValue,
    Price,
    Tokens,
    UnrealizedPnl,
    RealizedPnl,
    TotalPnl,
    Timestamp,
};
enum class ComboPositionSortBy : std::uint8_t { FirstEntry, EntryCost, CurrentValue, Updated };
enum class ComboPositionStatus : std::uint8_t {
    Open,
    Redeemable,
    Partial,
    ResolvedWin,
    ResolvedLoss,
    ResolvedPartial,
};
enum class LeaderboardBoard : std::uint8_t { Pnl, Volume };

}  // namespace tessivar_data::v2::types::common

namespace tessivar_core::json {
template <>
inline constexpr auto enum_wire<tessivar_data::v2::types::common::ActivityTypeCase> = [] {
    using K = tessivar_data::v2::types::common::ActivityTypeCase;
    return wire_names<K>({{K::Trade, "TRADE"},
                          {K::Split, "SPLIT"},
                          {K::Merge, "MERGE"},
                          {K::Redeem, "REDEEM"},
                          {K::Reward, "REWARD"},
                          {K::Conversion, "CONVERSION"},
                          {K::Deposit, "DEPOSIT"},
                          {K::Withdrawal, "WITHDRAWAL"},
                          {K::Yield, "YIELD"},
                          {K::MakerRebate, "MAKER_REBATE"},
                          {K::ReferralReward, "REFERRAL_REWARD"},
                          {K::TakerRebate, "TAKER_REBATE"},
                          {K::Tip, "TIP"}},
                         K::Other, "");
}();

template <>
inline constexpr auto enum_wire<tessivar_data::v2::types::common::ActivitySideCase> = [] {
    using K = tessivar_data::v2::types::common::ActivitySideCase;
    return wire_names<K>(
        {{K::Buy, "BUY"}, {K::Sell, "SELL"}, {K::In, "IN"}, {K::Out, "OUT"}, {K::Empty, ""}},
        K::Other, "");
}();

template <>
inline constexpr auto enum_wire<tessivar_data::v2::types::common::TradeSideCase> = [] {
    using K = tessivar_data::v2::types::common::TradeSideCase;
    return wire_names<K>({{K::Buy, "BUY"}, {K::Sell, "SELL"}}, K::Other, "");
}();

template <>
inline constexpr auto enum_wire<tessivar_data::v2::types::common::PositionStatusCase> = [] {
    using K = tessivar_data::v2::types::common::PositionStatusCase;
    return wire_names<K>({{K::Open, "OPEN"},
                          {K::Redeemable, "REDEEMABLE"},
                          {K::RedeemableLost, "REDEEMABLE_LOST"},
                          {K::Mergeable, "MERGEABLE"},
                          {K::Closed, "CLOSED"}},
                         K::Other, "");
}();
}  // namespace tessivar_core::json

namespace tessivar_data::types {
template <>
inline constexpr std::array<std::string_view, 2> param_texts<v2::types::common::FilterType>{
    "CASH", "TOKENS"};
template <>
inline constexpr std::array<std::string_view, 4> param_texts<v2::types::common::TimePeriod>{
    "day", "week", "month", "all"};
template <>
inline constexpr std::array<std::string_view, 7> param_texts<v2::types::common::PnlInterval>{
    "max", "all", "1m", "1w", "1d", "12h", "6h"};
template <>
inline constexpr std::array<std::string_view, 5> param_texts<v2::types::common::PnlFidelity>{
    "1d", "18h", "12h", "3h", "1h"};
template <>
inline constexpr std::array<std::string_view, 7> param_texts<v2::types::common::PricesInterval>{
    "max", "all", "1m", "1w", "1d", "6h", "1h"};
template <>
inline constexpr std::array<std::string_view, 1> param_texts<v2::types::common::ActivitySortBy>{
    "TIMESTAMP"};
template <>
inline constexpr std::array<std::string_view, 7> param_texts<v2::types::common::PositionSortBy>{
    "CURRENT_VALUE", "PRICE", "TOKENS", "UNREALIZED_PNL", "REALIZED_PNL", "TOTAL_PNL", "TIMESTAMP"};
template <>
inline constexpr std::array<std::string_view, 4>
    param_texts<v2::types::common::ComboPositionSortBy>{"FIRST_ENTRY", "ENTRY_COST",
                                                        "CURRENT_VALUE", "UPDATED"};
template <>
inline constexpr std::array<std::string_view, 6>
    param_texts<v2::types::common::ComboPositionStatus>{
        "OPEN", "REDEEMABLE", "PARTIAL", "RESOLVED_WIN", "RESOLVED_LOSS", "RESOLVED_PARTIAL"};
template <>
inline constexpr std::array<std::string_view, 2> param_texts<v2::types::common::LeaderboardBoard>{
    "PNL", "VOLUME"};
}  // namespace tessivar_data::types

namespace tessivar_data::v2::types::common {

// The kind of an activity row.
using ActivityType = tessivar_core::json::EnumOrText<ActivityTypeCase>;
// The side of an activity row.
using ActivitySide = tessivar_core::json::EnumOrText<ActivitySideCase>;
// The side of a trade.
using TradeSide = tessivar_core::json::EnumOrText<TradeSideCase>;
// The status of a wallet position.
using PositionStatus = tessivar_core::json::EnumOrText<PositionStatusCase>;

// The query value of a record enumeration: exactly the text it was read from.
template <class E>
std::string query_text(const tessivar_core::json::EnumOrText<E>& v) {
    return std::string(v.as_str());
}

// The parameter enumerations' text forms, found through their own namespace as the
// core's QueryBuilder looks for them.
using tessivar_data::types::query_text;
using tessivar_data::types::to_string;

}  // namespace tessivar_data::v2::types::common
