/*
 * Checks the text-backed enumerations in v2 records and the closed parameter enumerations used in
 * queries. A record enumeration, through EnumOrText, maps each known wire text to a case by its
 * position. Any other text is kept as `Other` with the text intact, so reading and then writing
 * never changes what was sent. A parameter enumeration accepts only its exact texts and refuses
 * the rest with nullopt. Both kinds are checked in JSON through v2_test::outcome, and in query
 * form through query_text and to_string, which are reached by argument-dependent lookup.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tessivar_core/request.hpp"
#include "tessivar_data/v2/types/common.hpp"
#include "v2_record_support.hpp"

namespace {

namespace common = tessivar_data::v2::types::common;
using common::ActivitySide;
using common::ActivitySideCase;
using common::ActivityType;
using common::ActivityTypeCase;
using common::PositionStatus;
using common::PositionStatusCase;
using common::TradeSide;
using common::TradeSideCase;

// Every wire text reads as its own case, in declaration order, and writes back as itself.
template <class E>
void expect_wire_texts_round_trip(std::vector<std::string_view> texts) {
    // The case table of E must list exactly the given texts; the ASSERT stops here so the loop
    // never indexes past either list.
    ASSERT_EQ(tessivar_core::json::enum_wire<E>.cases.size(), texts.size());
    for (std::size_t i = 0; i < texts.size(); ++i) {
        SCOPED_TRACE(std::string(texts[i]));
        const auto v = tessivar_core::json::EnumOrText<E>::from_str(texts[i]);
        // Case i is the i-th enumerator, so the enumerators must be numbered from zero in table
        // order; for ActivitySideCase the fifth text "" reads as value 4.
        EXPECT_EQ(v.kind(), static_cast<E>(i));
        EXPECT_EQ(v.as_str(), texts[i]);
    }
    // `Other` follows the known cases: with five ActivitySide texts it has value 5, and with two
    // TradeSide texts it has value 2.
    EXPECT_EQ(static_cast<std::size_t>(E::Other), texts.size());
}

TEST(V2RecordEnum, EveryWireTextIsItsOwnCase) {
    expect_wire_texts_round_trip<ActivityTypeCase>(
        {"TRADE", "SPLIT", "MERGE", "REDEEM", "REWARD", "CONVERSION", "DEPOSIT", "WITHDRAWAL",
         "YIELD", "MAKER_REBATE", "REFERRAL_REWARD", "TAKER_REBATE", "TIP"});
    expect_wire_texts_round_trip<ActivitySideCase>({"BUY", "SELL", "IN", "OUT", ""});
    expect_wire_texts_round_trip<TradeSideCase>({"BUY", "SELL"});
    expect_wire_texts_round_trip<PositionStatusCase>(
        {"OPEN", "REDEEMABLE", "REDEEMABLE_LOST", "MERGEABLE", "CLOSED"});
    // The value from from_str compares equal to a bare case without calling kind().
    EXPECT_EQ(ActivityType::from_str("TIP"), ActivityTypeCase::Tip);
    EXPECT_EQ(PositionStatus::from_str("REDEEMABLE_LOST"), PositionStatusCase::RedeemableLost);
}

TEST(V2RecordEnum, AnyOtherTextIsKeptUnchanged) {
    struct Row {
        std::string_view text;
        bool activity_side_empty;  // ActivitySide gives the empty text a case of its own
    };
    // Nothing is trimmed, case-folded or normalised: "trade", " TRADE", "Trade" and "BUY " all
    // fall to Other, and the non-ASCII text is held byte for byte.
    const Row rows[] = {
        {"trade", false}, {" TRADE", false}, {"Trade", false},
        {"BUY ", false},  {"", true},        {"\u00e9t\u00e9", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.text));
        const auto type = ActivityType::from_str(row.text);
        EXPECT_EQ(type.kind(), ActivityTypeCase::Other);
        EXPECT_EQ(type.as_str(), row.text);
        const auto trade_side = TradeSide::from_str(row.text);
        EXPECT_EQ(trade_side.kind(), TradeSideCase::Other);
        EXPECT_EQ(trade_side.as_str(), row.text);
        const auto side = ActivitySide::from_str(row.text);
        // The empty text is the one row where ActivitySide differs, because "" is one of its own
        // wire texts.
        EXPECT_EQ(side.kind(),
                  row.activity_side_empty ? ActivitySideCase::Empty : ActivitySideCase::Other);
        EXPECT_EQ(side.as_str(), row.text);
    }
}

TEST(V2RecordEnum, ActivitySideCasesAreNotTradeSides) {
    EXPECT_EQ(ActivitySide::from_str("IN"), ActivitySideCase::In);
    EXPECT_EQ(ActivitySide::from_str("OUT"), ActivitySideCase::Out);
    // "IN" and "OUT" are known only to ActivitySide; TradeSide keeps them as Other with their
    // text.
    EXPECT_EQ(TradeSide::from_str("IN").kind(), TradeSideCase::Other);
    EXPECT_EQ(TradeSide::from_str("OUT").as_str(), "OUT");
    // Two `Other`s differ by the text they hold.
    EXPECT_NE(TradeSide::from_str("IN"), TradeSide::from_str("OUT"));
}

TEST(V2RecordEnum, JsonStringOnlyAndWrittenBackAsRead) {
    using v2_test::outcome;
    EXPECT_EQ(outcome<ActivityType>(R"("TRADE")"), R"("TRADE")");
    // The escape is decoded on reading, so the held text is "trade". That is not a known case, and
    // it is written back plain rather than with the escape.
    EXPECT_EQ(outcome<ActivityType>(R"("tr\u0061de")"), R"("trade")");
    EXPECT_EQ(outcome<ActivitySide>(R"("")"), R"("")");
    // PositionStatus has no empty case, so "" is kept as Other and is still written back as "".
    EXPECT_EQ(outcome<PositionStatus>(R"("")"), R"("")");
    // Only JSON strings are accepted. The place given is the column of the last character read:
    // column 1 for "1" and column 4 for "null".
    EXPECT_EQ(outcome<ActivityType>("1"),
              "invalid type: integer `1`, expected a string at line 1 column 1");
    EXPECT_EQ(outcome<TradeSide>("null"),
              "invalid type: null, expected a string at line 1 column 4");
    // Wrapped in std::optional, null becomes none and is written back as null instead of failing.
    EXPECT_EQ(outcome<std::optional<TradeSide>>("null"), "null");
}

TEST(V2RecordEnum, QueryValueIsTheTextRead) {
    using tessivar_core::request::QueryValue;
    static_assert(QueryValue<ActivityType> && QueryValue<TradeSide> &&
                  QueryValue<common::TimePeriod> && QueryValue<common::ComboPositionStatus>);
    // Found by argument-dependent lookup, as the core's QueryBuilder finds it.
    EXPECT_EQ(query_text(ActivityType(ActivityTypeCase::Trade)), "TRADE");
    // For an Other value the query text is the held text as read, not a normalised form.
    EXPECT_EQ(query_text(ActivityType::from_str("trade")), "trade");
    EXPECT_EQ(query_text(PositionStatus(PositionStatusCase::Closed)), "CLOSED");
    EXPECT_EQ(query_text(common::TimePeriod::Week), "week");
    EXPECT_EQ(query_text(common::LeaderboardBoard::Volume), "VOLUME");
}

// The accepted texts of a parameter enumeration in case order, and a few refused ones.
template <class E>
void expect_param(std::vector<std::string_view> accepted, std::vector<std::string_view> refused) {
    using tessivar_data::types::param_texts;
    using tessivar_data::types::parse_param;
    // param_texts<E> is the table of accepted texts in case order, and its length must match the
    // list given.
    ASSERT_EQ(param_texts<E>.size(), accepted.size());
    for (std::size_t i = 0; i < accepted.size(); ++i) {
        SCOPED_TRACE(std::string(accepted[i]));
        const auto e = parse_param<E>(accepted[i]);
        EXPECT_EQ(e, static_cast<E>(i));
        // Found through E's own namespace, as the query builder finds query_text.
        EXPECT_EQ(to_string(static_cast<E>(i)), accepted[i]);
    }
    for (const auto text : refused) {
        SCOPED_TRACE(std::string(text));
        // parse_param matches whole texts only; any other text, the empty one included, yields
        // nullopt rather than a kept value.
        EXPECT_EQ(parse_param<E>(text), std::nullopt);
    }
}

TEST(V2ParamEnum, ExactWireTextsOnly) {
    using namespace common;
    expect_param<FilterType>({"CASH", "TOKENS"}, {"cash", "CASH ", " CASH", ""});
    expect_param<TimePeriod>({"day", "week", "month", "all"}, {"DAY", "Day", "year"});
    // Each interval set is its own table: "1h" is refused by PnlInterval but accepted by
    // PricesInterval, and "6h" is accepted by both of those but refused by PnlFidelity.
    expect_param<PnlInterval>({"max", "all", "1m", "1w", "1d", "12h", "6h"}, {"1h", "MAX"});
    expect_param<PnlFidelity>({"1d", "18h", "12h", "3h", "1h"}, {"6h"});
    expect_param<PricesInterval>({"max", "all", "1m", "1w", "1d", "6h", "1h"}, {"12h"});
    // A trailing newline is not trimmed, so "TIMESTAMP\n" is refused.
    expect_param<ActivitySortBy>({"TIMESTAMP"}, {"timestamp", "TIMESTAMP\n"});
    expect_param<PositionSortBy>({"CURRENT_VALUE", "PRICE", "TOKENS", "UNREALIZED_PNL",
                                  "REALIZED_PNL", "TOTAL_PNL", "TIMESTAMP"},
                                 {"FIRST_ENTRY"});
    expect_param<ComboPositionSortBy>({"FIRST_ENTRY", "ENTRY_COST", "CURRENT_VALUE", "UPDATED"},
                                      {"PRICE"});
    // ComboPositionStatus has no "CLOSED", unlike the record status PositionStatus, and it matches
    // by exact case.
    expect_param<ComboPositionStatus>(
        {"OPEN", "REDEEMABLE", "PARTIAL", "RESOLVED_WIN", "RESOLVED_LOSS", "RESOLVED_PARTIAL"},
        {"CLOSED", "open"});
    expect_param<LeaderboardBoard>({"PNL", "VOLUME"}, {"pnl"});
}

}  // namespace
