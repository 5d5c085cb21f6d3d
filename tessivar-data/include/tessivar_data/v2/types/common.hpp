#pragma once
#include <array>
#include <cstdint>
#include <string_view>

#include "tessivar_data/v2/types/enums.hpp"

// What every family of Data API v2 records shares: the enumerations and the index of
// an outcome. The same wire text serves a record member and a query value.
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
template <>
inline constexpr auto wire_texts<ActivityTypeCase> = texts("TRADE", "SPLIT", "MERGE", "REDEEM",
                                                           "REWARD", "CONVERSION", "DEPOSIT",
                                                           "WITHDRAWAL", "YIELD", "MAKER_REBATE",
                                                           "REFERRAL_REWARD", "TAKER_REBATE",
                                                           "TIP");
// The kind of an activity row.
using ActivityType = RecordEnum<ActivityTypeCase>;

// An activity row may have no side at all; that empty text is a case of its own.
enum class ActivitySideCase : std::uint8_t { Buy, Sell, In, Out, Empty, Other };
template <>
inline constexpr auto wire_texts<ActivitySideCase> = texts("BUY", "SELL", "IN", "OUT", "");
// The side of an activity row.
using ActivitySide = RecordEnum<ActivitySideCase>;

enum class TradeSideCase : std::uint8_t { Buy, Sell, Other };
template <>
inline constexpr auto wire_texts<TradeSideCase> = texts("BUY", "SELL");
// The side of a trade.
using TradeSide = RecordEnum<TradeSideCase>;

enum class PositionStatusCase : std::uint8_t {
    Open,
    Redeemable,
    RedeemableLost,
    Mergeable,
    Closed,
    Other,
};
template <>
inline constexpr auto wire_texts<PositionStatusCase> = texts("OPEN", "REDEEMABLE",
                                                             "REDEEMABLE_LOST", "MERGEABLE",
                                                             "CLOSED");
// The status of a wallet position.
using PositionStatus = RecordEnum<PositionStatusCase>;

// ---- parameter enumerations

enum class FilterType : std::uint8_t { Cash, Tokens };
template <>
inline constexpr auto wire_texts<FilterType> = texts("CASH", "TOKENS");

enum class TimePeriod : std::uint8_t { Day, Week, Month, All };
template <>
inline constexpr auto wire_texts<TimePeriod> = texts("day", "week", "month", "all");

enum class PnlInterval : std::uint8_t {
    Max,
    All,
    OneMonth,
    OneWeek,
    OneDay,
    TwelveHours,
    SixHours
};
template <>
inline constexpr auto wire_texts<PnlInterval> = texts("max", "all", "1m", "1w", "1d", "12h", "6h");

enum class PnlFidelity : std::uint8_t { OneDay, EighteenHours, TwelveHours, ThreeHours, OneHour };
template <>
inline constexpr auto wire_texts<PnlFidelity> = texts("1d", "18h", "12h", "3h", "1h");

enum class PricesInterval : std::uint8_t { Max, All, OneMonth, OneWeek, OneDay, SixHours, OneHour };
template <>
inline constexpr auto wire_texts<PricesInterval> = texts("max", "all", "1m", "1w", "1d", "6h",
                                                         "1h");

enum class ActivitySortBy : std::uint8_t { Timestamp };
template <>
inline constexpr auto wire_texts<ActivitySortBy> = texts("TIMESTAMP");

enum class PositionSortBy : std::uint8_t {
    CurrentValue,
    Price,
    Tokens,
    UnrealizedPnl,
    RealizedPnl,
    TotalPnl,
    Timestamp,
};
template <>
inline constexpr auto wire_texts<PositionSortBy> = texts("CURRENT_VALUE", "PRICE", "TOKENS",
                                                         "UNREALIZED_PNL", "REALIZED_PNL",
                                                         "TOTAL_PNL", "TIMESTAMP");

enum class ComboPositionSortBy : std::uint8_t { FirstEntry, EntryCost, CurrentValue, Updated };
template <>
inline constexpr auto wire_texts<ComboPositionSortBy> = texts("FIRST_ENTRY", "ENTRY_COST",
                                                              "CURRENT_VALUE", "UPDATED");

enum class ComboPositionStatus : std::uint8_t {
    Open,
    Redeemable,
    Partial,
    ResolvedWin,
    ResolvedLoss,
    ResolvedPartial,
};
template <>
inline constexpr auto wire_texts<ComboPositionStatus> = texts("OPEN", "REDEEMABLE", "PARTIAL",
                                                              "RESOLVED_WIN", "RESOLVED_LOSS",
                                                              "RESOLVED_PARTIAL");

enum class LeaderboardBoard : std::uint8_t { Pnl, Volume };
template <>
inline constexpr auto wire_texts<LeaderboardBoard> = texts("PNL", "VOLUME");

}  // namespace tessivar_data::v2::types::common
