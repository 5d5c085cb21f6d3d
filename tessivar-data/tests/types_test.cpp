/*
 * Checks the query-parameter and record enumerations and the approval amount type. For query
 * enums, member i's wire text is entry i of `param_texts`, in declaration order. For record enums,
 * it checks the query texts and the catch-all `Unknown` member. The approval amount is read from
 * JSON and written back; a table of input/output pairs covers the three cases that `from_text`
 * tells apart.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tessivar_data/api/leaderboard.hpp"
#include "tessivar_data/types/activity_type.hpp"
#include "tessivar_data/types/allowance.hpp"
#include "tessivar_data/types/params.hpp"
#include "tessivar_data/types/trade_side.hpp"
#include "tessivar_testing/records.hpp"

namespace {

using namespace test_support;
namespace types = tessivar_data::types;
using tessivar_data::api::leaderboard::LeaderboardOrderBy;
using types::Allowance;

// A member's wire text is its index in the table, so the option parsers can walk it.
template <class E>
std::vector<std::string_view> texts() {
    // Walks indices 0 up to the table size and casts each to the enum. This relies on the members
    // being numbered from 0 without gaps.
    std::vector<std::string_view> out;
    for (std::size_t i = 0; i < types::param_texts<E>.size(); ++i) {
        out.push_back(types::to_string(static_cast<E>(i)));
    }
    return out;
}

TEST(QueryEnumerations, WireTextsInMemberOrder) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(texts<types::SortDirection>(), (V{"ASC", "DESC"}));
    EXPECT_EQ(texts<types::TradeFilterType>(), (V{"CASH", "TOKENS"}));
    EXPECT_EQ(texts<LeaderboardOrderBy>(), (V{"PNL", "VOL"}));
    EXPECT_EQ(texts<types::OpenPositionSortBy>(),
              (V{"CURRENT", "INITIAL", "TOKENS", "CASH_PNL", "PERCENT_PNL", "TITLE", "RESOLVING",
                 "PRICE", "AVG_PRICE"}));
    EXPECT_EQ(texts<types::ClosedPositionSortBy>(),
              (V{"REALIZED_PNL", "TITLE", "PRICE", "AVG_PRICE", "TIMESTAMP"}));
    EXPECT_EQ(texts<types::UserActivitySortBy>(), (V{"TIMESTAMP", "TOKENS", "CASH"}));
    EXPECT_EQ(texts<types::LeaderboardPeriod>(), (V{"DAY", "WEEK", "MONTH", "ALL"}));
    EXPECT_EQ(texts<types::LeaderboardCategory>(),
              (V{"OVERALL", "POLITICS", "SPORTS", "ESPORTS", "CRYPTO", "CULTURE", "MENTIONS",
                 "WEATHER", "ECONOMICS", "TECH", "FINANCE"}));
    // Indexing the table directly by a member's value must agree with `to_string`.
    EXPECT_EQ(types::param_texts<types::OpenPositionSortBy>[static_cast<std::size_t>(
                  types::OpenPositionSortBy::AvgPrice)],
              "AVG_PRICE");
}

TEST(RecordEnumerations, QueryValuesAndCatchAlls) {
    using types::ActivityType;
    using types::TradeSide;
    // `TradeSide::Unknown` still has a query text, while `ActivityType::Unknown` has no query
    // value (nullopt).
    EXPECT_EQ(types::query_text(TradeSide::Buy), "BUY");
    EXPECT_EQ(types::query_text(TradeSide::Sell), "SELL");
    EXPECT_EQ(types::query_text(TradeSide::Unknown), "UNKNOWN");
    EXPECT_EQ(types::query_value(ActivityType::ReferralReward), "REFERRAL_REWARD");
    EXPECT_EQ(types::query_value(ActivityType::Yield), "YIELD");
    EXPECT_EQ(types::query_value(ActivityType::Unknown), std::nullopt);
}

// An approval amount: "max", an exact decimal kept with its scale, or any other text
// kept as received; absent when missing or null. Only a JSON string is an amount.
TEST(AllowanceAmount, ReadAndWrittenBack) {
    using Amount = std::optional<Allowance>;
    struct Row {
        const char* json;
        std::string written;  // the value written back, or the reading failure
    };
    // Per these rows: underscores are dropped, a leading '+' and a bare '.' are normalised, and
    // "-0.00" loses its sign but keeps its scale. Forms the decimal reader refuses (exponent,
    // leading underscore, two points, empty) are kept as text. "max" writes back as null. 29
    // fractional digits round to 28, so the trailing 89 becomes 9.
    const Row rows[] = {
        {"null", "null"},
        {R"("max")", "null"},
        {R"("MAX")", R"("MAX")"},
        {R"(" max")", R"(" max")"},
        {R"("unlimited")", R"("unlimited")"},
        {R"("0.000001")", R"("0.000001")"},
        {R"("100")", R"("100")"},
        {R"("1.50")", R"("1.50")"},
        {R"("1_000")", R"("1000")"},
        {R"("+7")", R"("7")"},
        {R"(".5")", R"("0.5")"},
        {R"("5.")", R"("5")"},
        {R"("-3.25")", R"("-3.25")"},
        {R"("-0.00")", R"("0.00")"},
        {R"("79228162514264337593543950335")", R"("79228162514264337593543950335")"},
        {R"("79228162514264337593543950336")", R"("79228162514264337593543950336")"},
        {R"("1e5")", R"("1e5")"},
        {R"("_1")", R"("_1")"},
        {R"("1.2.3")", R"("1.2.3")"},
        {R"("")", R"("")"},
        {R"("0.12345678901234567890123456789")", R"("0.1234567890123456789012345679")"},
        {"5", "invalid type: integer `5`, expected a string"},
        {"true", "invalid type: boolean `true`, expected a string"},
        {"nul", "EOF while parsing a value"},
    };
    // A failure compares only the message, without line and column, as the "nul" row shows.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.json);
        auto read = json::from_str<Amount>(row.json);
        const std::string got =
            read ? json::to_string(json::to_value(*read)) : read.error().message;
        EXPECT_EQ(got, row.written);
    }
}

TEST(AllowanceAmount, TellsTheThreeCasesApart) {
    EXPECT_TRUE(Allowance::from_text("max").is<Allowance::Maximum>());
    // Too large for the decimal, so this lands in the Text case with its digits unchanged.
    const auto big =
        "115792089237316195423570985008687907853269984665640564039457584007913129639935";
    ASSERT_TRUE(Allowance::from_text(big).is<Allowance::Text>());
    EXPECT_EQ(*Allowance::from_text(big).get<Allowance::Text>(), big);
    // The trailing zero of "1.50" is kept as scale 2.
    const Allowance amount = Allowance::from_text("1.50");
    ASSERT_TRUE(amount.is<Allowance::Amount>());
    EXPECT_EQ(amount.get<Allowance::Amount>()->scale(), 2u);
}

}  // namespace
