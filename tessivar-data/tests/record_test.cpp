/*
 * Checks how the data API's answer records are read from JSON and written back, using the helpers
 * in record_support.hpp. round_trip reads a text as a type and writes it back as compact text.
 * read_message and read_error give "read" on success, or else the reader's message without or with
 * its position. Most tests are tables of rows run in a loop under SCOPED_TRACE, so a failing row
 * names itself while the rest still run. The expected strings pin exact messages, member order and
 * number forms, so a change in a record's members, their kinds or the reader's wording fails a row
 * here.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "fixtures.hpp"
#include "tessivar_data/api/builders.hpp"
#include "tessivar_data/api/holders.hpp"
#include "tessivar_data/api/leaderboard.hpp"
#include "tessivar_data/api/live_volume.hpp"
#include "tessivar_data/api/users.hpp"
#include "tessivar_data/types/activity.hpp"
#include "tessivar_data/types/closed_position.hpp"
#include "tessivar_data/types/open_interest.hpp"
#include "tessivar_data/types/position.hpp"
#include "tessivar_data/types/trade.hpp"
#include "tessivar_data/types/user_value.hpp"
#include "tessivar_testing/records.hpp"

namespace {

using namespace test_support;
namespace types = tessivar_data::types;
using tessivar_data::api::builders::BuilderRanking;
using tessivar_data::api::builders::BuilderVolume;
using tessivar_data::api::holders::Holder;
using tessivar_data::api::holders::MarketHolders;
using tessivar_data::api::leaderboard::TraderRanking;
using tessivar_data::api::live_volume::LiveVolume;
using tessivar_data::api::users::UserTraded;

// Short alias so each row's list type fits on its line; every whole-answer list in these tests is
// a std::vector.
template <class T>
using List = std::vector<T>;

// One round-trip case. got is a lambda that runs only inside the loop, so a failed read reports
// through ADD_FAILURE under that row's SCOPED_TRACE instead of while the table is built.
struct WrittenRow {
    const char* name;
    std::function<std::string()> got;
    std::string expected;
};

// Each answer read as the exchange sends it (object and array forms, members the record
// does not name, catch-all enumerations) and written back: every member present, absent
// optional ones as null, floats as floats, keys sorted and renamed where the record says.
TEST(DataRecords, AnswersAreReadAndWrittenBack) {
    // Expected texts have their keys sorted, not in declaration order. Integers read into float
    // members come back with a fraction (5 becomes 5.0), and the u64 active_users keeps
    // 18446744073709551615 whole. Holder and BuilderRanking write snake_case keys (proxy_wallet,
    // active_users) although the rule tests below show they read camelCase ones. The holders row
    // also shows an empty holders array written as [].
    const WrittenRow rows[] = {
        {"positions", [] { return round_trip<List<types::Position>>(fixtures::kPositions); },
         R"([{"asset":"104511892937447154338396547016716087917305093416225337577466127612364612432091",)"
         R"("avgPrice":0.52,"cashPnl":120.0,)"
         R"("conditionId":"0xdd22472e552920b8438158ea7238bfadfa4f736aa4cee91a6b86c39ead110917",)"
         R"("curPrice":0.6,"currentValue":900.0,"endDate":"2025-06-18","entryFeesUsdc":1.5,)"
         R"("eventSlug":"fed-june","grossInitialValue":781.5,)"
         R"("icon":"https://img.example.invalid/fed.png","initialValue":780.0,)"
         R"("mergeable":true,"negativeRisk":true,"oppositeAsset":"48151623421",)"
         R"("oppositeOutcome":"No","outcome":"Yes","outcomeIndex":0,"percentPnl":15.384615,)"
         R"("percentRealizedPnl":0.0,)"
         R"("proxyWallet":"0x56687bf447db6ffa42ffe2204a05edaa20f55839","realizedPnl":0.0,)"
         R"("redeemable":false,"size":1500.0,"slug":"fed-decision-in-june",)"
         R"("title":"Fed decision in June?","totalBought":1500.0},{"asset":"7",)"
         R"("avgPrice":0.4,"cashPnl":0.25,"conditionId":"0xc1","curPrice":0.5,)"
         R"("currentValue":1.25,"endDate":null,"entryFeesUsdc":null,"eventSlug":null,)"
         R"("grossInitialValue":null,"icon":null,"initialValue":1.0,"mergeable":false,)"
         R"("negativeRisk":false,"oppositeAsset":"8","oppositeOutcome":"Yes","outcome":"No",)"
         R"("outcomeIndex":1,"percentPnl":25.0,"percentRealizedPnl":0.0,)"
         R"("proxyWallet":"0xabc","realizedPnl":0.0,"redeemable":true,"size":2.5,"slug":"t",)"
         R"("title":"T","totalBought":2.5}])"},
        {"closed positions",
         [] { return round_trip<List<types::ClosedPosition>>(fixtures::kClosedPositions); },
         R"([{"asset":"1045","avgPrice":0.35,"conditionId":"0xdd22","curPrice":0.0,)"
         R"("endDate":"2024-06-18","eventSlug":"weather","icon":null,"oppositeAsset":"2090",)"
         R"("oppositeOutcome":"Yes","outcome":"No","outcomeIndex":1,)"
         R"("proxyWallet":"0x56687bf447db6ffa42ffe2204a05edaa20f55839","realizedPnl":-70.0,)"
         R"("slug":"rain","timestamp":1718668800,"title":"Will it rain?",)"
         R"("totalBought":200.0}])"},
        {"activity", [] { return round_trip<List<types::Activity>>(fixtures::kActivity); },
         R"([{"asset":"1045","bio":"","conditionId":"0xdd22","icon":"i.png","name":"whale",)"
         R"("outcome":"Yes","outcomeIndex":0,"price":0.525,"profileImage":"p.png",)"
         R"("profileImageOptimized":"po.png","proxyWallet":"0x5668",)"
         R"("pseudonym":"Brave-Otter","side":"BUY","size":100.0,"slug":"fed",)"
         R"("timestamp":1718668800,"title":"Fed decision in June?",)"
         R"("transactionHash":"0xfeed","type":"TRADE","usdcSize":52.5},{"asset":null,)"
         R"("bio":null,"conditionId":"","icon":null,"name":null,"outcome":null,)"
         R"("outcomeIndex":null,"price":null,"profileImage":null,)"
         R"("profileImageOptimized":null,"proxyWallet":"0x5668","pseudonym":null,)"
         R"("side":"IN","size":0.0,"slug":null,"timestamp":-1,"title":null,)"
         R"("transactionHash":null,"type":"UNKNOWN","usdcSize":3.0}])"},
        {"trades", [] { return round_trip<List<types::Trade>>(fixtures::kTrades); },
         R"([{"asset":"1045","bio":"b","conditionId":"0xdd22","eventSlug":"fed-june",)"
         R"("icon":"i.png","name":"whale","outcome":"Yes","outcomeIndex":0,"price":0.61,)"
         R"("profileImage":"p.png","profileImageOptimized":"po.png","proxyWallet":"0x5668",)"
         R"("pseudonym":"Brave-Otter","side":"SELL","size":10.0,"slug":"fed",)"
         R"("timestamp":1718668800,"title":"Fed decision in June?",)"
         R"("transactionHash":"0xbeef"},{"asset":"2","bio":null,"conditionId":"0x2",)"
         R"("eventSlug":null,"icon":null,"name":null,"outcome":"No","outcomeIndex":1,)"
         R"("price":1.0,"profileImage":null,"profileImageOptimized":null,)"
         R"("proxyWallet":"0x9","pseudonym":null,"side":"UNKNOWN","size":1.5,"slug":"s",)"
         R"("timestamp":0,"title":"T","transactionHash":null}])"},
        {"holders", [] { return round_trip<List<MarketHolders>>(fixtures::kHolders); },
         R"([{"holders":[{"amount":12000.5,"asset":"1045","bio":"b",)"
         R"("display_username_public":true,"name":"whale","outcome_index":0,)"
         R"("profile_image":"p.png","profile_image_optimized":"po.png",)"
         R"("proxy_wallet":"0x5668","pseudonym":"Brave-Otter","verified":false},)"
         R"({"amount":5.0,"asset":null,"bio":null,"display_username_public":null,)"
         R"("name":null,"outcome_index":0,"profile_image":null,)"
         R"("profile_image_optimized":null,"proxy_wallet":"0x77","pseudonym":null,)"
         R"("verified":null}],"token":"1045"},{"holders":[],"token":"2090"}])"},
        {"trader leaderboard",
         [] { return round_trip<List<TraderRanking>>(fixtures::kLeaderboard); },
         R"([{"pnl":-3.5,"profileImage":"p.png","proxyWallet":"0x5668","rank":"1",)"
         R"("userName":"whale","verifiedBadge":true,"vol":1250000.0,"xUsername":"whale_x"},)"
         R"({"pnl":0.0,"profileImage":null,"proxyWallet":"0x77","rank":"2","userName":null,)"
         R"("verifiedBadge":null,"vol":10.0,"xUsername":null}])"},
        {"builder leaderboard",
         [] { return round_trip<List<BuilderRanking>>(fixtures::kBuilderLeaderboard); },
         R"([{"active_users":18446744073709551615,"builder":"acme","builder_logo":"l.png",)"
         R"("rank":"1","verified":true,"volume":7.0},{"active_users":0,"builder":"beta",)"
         R"("builder_logo":null,"rank":"2","verified":false,"volume":0.5}])"},
        {"builder volume", [] { return round_trip<List<BuilderVolume>>(fixtures::kBuilderVolume); },
         R"([{"active_users":42,"builder":"acme","builder_logo":null,)"
         R"("dt":"2025-06-01T00:00:00Z","rank":"3","verified":true,"volume":1234.5}])"},
        {"live volume", [] { return round_trip<List<LiveVolume>>(fixtures::kLiveVolume); },
         R"([{"markets":[{"market":"0xdd22","value":1000.0},{"market":"0xc1",)"
         R"("value":500.25}],"total":1500.25}])"},
        {"value",
         [] { return round_trip<List<types::UserValue>>(R"([{"user":"0x1","value":5}])"); },
         R"([{"user":"0x1","value":5.0}])"},
        {"open interest",
         [] {
             // Mixes both forms in one list. The first element is an array, so its members are
             // taken in order as market then value. The second is an object whose unknown member
             // x, an empty object, is skipped; its market and value are written back sorted.
             return round_trip<List<types::OpenInterest>>(
                 R"([["0xdd22",5],{"value":0.5,"market":"m","x":{}}])");
         },
         R"([{"market":"0xdd22","value":5.0},{"market":"m","value":0.5}])"},
        {"traded", [] { return round_trip<UserTraded>(R"({"user":"0x1","traded":3,"rank":9})"); },
         R"({"traded":3,"user":"0x1"})"},
    };
    // EXPECT_EQ rather than ASSERT keeps the loop going, so every mismatching row is reported in
    // one run, each under its own name.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.got(), row.expected);
    }
}

// A row given as an array holds its members in declaration order; only the members an
// older answer may lack can be left off the end.
TEST(DataRecords, ArrayFormLengths) {
    // Array rows start with the same leading members as the object form of Position: wallet,
    // asset, condition, size, average price and initial value.
    const std::string position6 = R"([["w","a","c",1,0.5,1]])";
    const std::string position26 =
        R"([["w","a","c",1,0.5,1,null,null,1,0,0,1,0,0,0.5,false,false,"t","s",null,null,"Yes",0,"No","b",null]])";
    // Same shape as WrittenRow. got returns either a bare message or a round-tripped text, so one
    // table holds both the lengths that fail and the ones that read.
    struct Row {
        const char* name;
        std::function<std::string()> got;
        std::string expected;
    };
    // Each type is tried one element short of its full count. Holder is also tried at one past it:
    // ten of eleven reads with verified written as null, nine fails on length, and twelve fails as
    // trailing characters rather than as a length. UserTraded reads from a two-element array.
    const Row rows[] = {
        {"position stops before the fee members",
         [&] { return read_message<List<types::Position>>(position6); },
         "invalid length 8, expected struct Position with 27 elements"},
        {"position of 26", [&] { return read_message<List<types::Position>>(position26); },
         "invalid length 26, expected struct Position with 27 elements"},
        {"closed position of 10",
         [] {
             return read_message<List<types::ClosedPosition>>(
                 R"([["w","a","c",0.1,1,0,0,5,"t","s"]])");
         },
         "invalid length 10, expected struct ClosedPosition with 17 elements"},
        {"trade of 13",
         [] {
             return read_message<List<types::Trade>>(
                 R"([["w","BUY","a","c",1,0.5,1,"t","s",null,null,"Yes",0]])");
         },
         "invalid length 13, expected struct Trade with 19 elements"},
        {"holder of ten leaves verified out",
         [] { return round_trip<Holder>(R"(["w",null,null,null,1,null,2,null,null,null])"); },
         R"({"amount":1.0,"asset":null,"bio":null,"display_username_public":null,"name":null,)"
         R"("outcome_index":2,"profile_image":null,"profile_image_optimized":null,)"
         R"("proxy_wallet":"w","pseudonym":null,"verified":null})"},
        {"holder of nine",
         [] { return read_message<Holder>(R"(["w",null,null,null,1,null,2,null,null])"); },
         "invalid length 9, expected struct Holder with 11 elements"},
        {"holder of twelve",
         [] {
             return read_message<Holder>(R"(["w",null,null,null,1,null,2,null,null,null,true,1])");
         },
         "trailing characters"},
        {"market holders of one", [] { return read_message<MarketHolders>(R"(["t"])"); },
         "invalid length 1, expected struct MarketHolders with 2 elements"},
        {"builder ranking of 5",
         [] { return read_message<BuilderRanking>(R"(["1","b",1,2,true])"); },
         "invalid length 5, expected struct BuilderRanking with 6 elements"},
        {"trader ranking of 7",
         [] { return read_message<TraderRanking>(R"(["1","w",null,1,2,null,null])"); },
         "invalid length 7, expected struct TraderRanking with 8 elements"},
        {"builder volume of 6",
         [] { return read_message<BuilderVolume>(R"(["d","b",null,true,1,2])"); },
         "invalid length 6, expected struct BuilderVolume with 7 elements"},
        {"activity of 19",
         [] {
             return read_message<types::Activity>(
                 R"(["w",1,"c","TRADE",1,1,null,null,null,null,null,null,null,null,null,null,null,null,null])");
         },
         "invalid length 19, expected struct Activity with 20 elements"},
        {"traded as a pair", [] { return round_trip<UserTraded>(R"(["u",7])"); },
         R"({"traded":7,"user":"u"})"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.got(), row.expected);
    }
}

// One input and its expected outcome. Comparing through read_message means only the message must
// match, not the line and column.
struct RuleRow {
    const char* text;
    std::string outcome;  // "read", or the reader's bare message
};

// Reads each row's text as T under a trace that names the input. Taking an initializer_list lets
// each test give its table inline as braced rows.
template <class T>
void check_rules(std::initializer_list<RuleRow> rows) {
    for (const auto& row : rows) {
        SCOPED_TRACE(row.text);
        EXPECT_EQ(read_message<T>(row.text), row.outcome);
    }
}

// A position with every required member, to which each row adds or changes one.
#define POSITION(extra)                                                                  \
    R"({"proxyWallet":"w","asset":"a","conditionId":"c","size":1,"avgPrice":0.5,)"       \
    R"("initialValue":0.5,"currentValue":1,"cashPnl":0,"percentPnl":0,"totalBought":1,)" \
    R"("realizedPnl":0,"percentRealizedPnl":0,"curPrice":1,"redeemable":false,)"         \
    R"("mergeable":false,"title":"t","slug":"s","outcome":"Yes","outcomeIndex":0,)"      \
    R"("oppositeOutcome":"No","oppositeAsset":"b")" extra "}"

// Checks how Position reads members by name. A repeated member fails as a duplicate whatever its
// second value: one equal to the first (asset), one of the wrong kind (size as text), or a null
// followed by a value (icon). Unknown members are skipped, and this includes ProxyWallet, which
// differs only in case, and a nested array value. negativeRisk is required and may not be null,
// while endDate and icon accept null.
TEST(DataRecords, PositionMemberRules) {
    // POSITION leaves negativeRisk out, so each row that should read adds it. The bare
    // POSITION("") row shows the macro alone is not a complete position.
    check_rules<types::Position>({
        {POSITION(R"(,"negativeRisk":false)"), "read"},
        {POSITION(""), "missing field `negativeRisk`"},
        {R"({"asset":"a"})", "missing field `proxyWallet`"},
        {POSITION(R"(,"negativeRisk":false,"size":"1.5")"), "duplicate field `size`"},
        {POSITION(R"(,"negativeRisk":false,"asset":"a")"), "duplicate field `asset`"},
        {POSITION(R"(,"icon":null,"negativeRisk":false,"icon":"i")"), "duplicate field `icon`"},
        {POSITION(R"(,"negativeRisk":false,"outcomeIndex":-1)"), "duplicate field `outcomeIndex`"},
        {POSITION(R"(,"negativeRisk":false,"ProxyWallet":5,"x":[{"y":[]}])"), "read"},
        {POSITION(R"(,"negativeRisk":null)"), "invalid type: null, expected a boolean"},
        {POSITION(R"(,"negativeRisk":true,"endDate":null,"icon":null)"), "read"},
        {R"("position")", "invalid type: string \"position\", expected struct Position"},
    });
}

// Numbers and text are not converted into one another. timestamp is i64, so -5 reads but 1.5 and
// "1" fail. outcomeIndex is u32, so 4294967295 reads, -1 and 4294967296 fail as out-of-range
// values, and 1.0 fails as a type even though it is whole.
TEST(DataRecords, MemberKindsDoNotConvert) {
    // One member changed at a time in an otherwise complete closed position.
    const auto closed = [](const std::string& member) {
        // Holds every member of the closed position except timestamp and outcomeIndex, which each
        // row supplies. The trailing comma lets the row's text follow directly before the closing
        // brace is added.
        std::string text = R"({"proxyWallet":"w","asset":"a","conditionId":"c","avgPrice":0.5,)"
                           R"("totalBought":1,"realizedPnl":0,"curPrice":1,"title":"t","slug":"s",)"
                           R"("outcome":"Yes","oppositeOutcome":"No","oppositeAsset":"b",)";
        return read_message<types::ClosedPosition>(text + member + "}");
    };
    // The last two rows repeat a member already in the base text. They fail as duplicates, not as
    // a wrong kind or a null.
    const std::pair<std::string, std::string> rows[] = {
        {R"("timestamp":-5,"outcomeIndex":4294967295)", "read"},
        {R"("timestamp":1.5,"outcomeIndex":0)", "invalid type: floating point `1.5`, expected i64"},
        {R"("timestamp":1,"outcomeIndex":-1)", "invalid value: integer `-1`, expected u32"},
        {R"("timestamp":1,"outcomeIndex":4294967296)",
         "invalid value: integer `4294967296`, expected u32"},
        {R"("timestamp":1,"outcomeIndex":1.0)", "invalid type: floating point `1.0`, expected u32"},
        {R"("timestamp":"1","outcomeIndex":0)", "invalid type: string \"1\", expected i64"},
        {R"("timestamp":1,"outcomeIndex":0,"avgPrice":"0.5")", "duplicate field `avgPrice`"},
        {R"("timestamp":1,"outcomeIndex":0,"title":null)", "duplicate field `title`"},
    };
    for (const auto& [member, outcome] : rows) {
        SCOPED_TRACE(member);
        EXPECT_EQ(closed(member), outcome);
    }
    // UserValue's value is f64 and takes no numeric text, and user must be a string, not null.
    check_rules<types::UserValue>({
        {R"({"user":"u","value":"1.5"})", "invalid type: string \"1.5\", expected f64"},
        {R"({"user":null,"value":1})", "invalid type: null, expected a string"},
    });
}

// The kinds of an activity and the sides of a trade never fail on text: unknown text is
// the catch-all. Only a value that is not text fails.
TEST(DataRecords, EnumerationsInRecords) {
    // The caller's text goes between conditionId and size with the commas already in place, so it
    // must be a single "key":value pair.
    const auto activity = [](const std::string& type) {
        return R"({"proxyWallet":"w","timestamp":1,"conditionId":"c",)" + type +
               R"(,"size":1,"usdcSize":1})";
    };
    // Any text that names no kind becomes UNKNOWN, and matching is case-sensitive, so "trade" and
    // "" both fall through. An object whose one key names a kind and whose value is null picks
    // that kind just as the plain string does.
    const std::pair<std::string, std::string> rows[] = {
        {R"("type":"REFERRAL_REWARD")", "REFERRAL_REWARD"},
        {R"("type":"trade")", "UNKNOWN"},
        {R"("type":"")", "UNKNOWN"},
        {R"("type":"UNKNOWN")", "UNKNOWN"},
        {R"("type":{"MAKER_REBATE":null})", "MAKER_REBATE"},
    };
    for (const auto& [member, written] : rows) {
        SCOPED_TRACE(member);
        auto read = json::from_str<types::Activity>(activity(member));
        ASSERT_TRUE(read) << read.error().to_string();
        // The written value is checked through its tree, so only the type member is compared and
        // the rest of the activity may change freely.
        EXPECT_EQ(json::to_value(*read).as_object().find("type")->as_string(), written);
    }
    // null is not text, so it fails rather than becoming the catch-all; its message is "expected
    // value".
    EXPECT_EQ(read_message<types::Activity>(activity(R"("type":null)")), "expected value");
    // With side given and type absent, the read fails: the catch-all covers unknown text, not a
    // missing member.
    EXPECT_EQ(read_message<types::Activity>(activity(R"("side":"x")")), "missing field `type`");
    // In the object form the inner value must be null; an integer fails as not a unit.
    EXPECT_EQ(read_message<types::Activity>(activity(R"("type":{"TRADE":1})")),
              "invalid type: integer `1`, expected unit");

    // Builds a complete trade around one caller-given side pair, placed after proxyWallet.
    const auto trade = [](const std::string& side) {
        return R"({"proxyWallet":"w",)" + side +
               R"(,"asset":"a","conditionId":"c","size":10,"price":0.5,"timestamp":1,)"
               R"("title":"t","slug":"s","outcome":"Yes","outcomeIndex":0})";
    };
    // The object form gives Sell, while "Buy" differs in case from BUY and falls to Unknown. These
    // two rows dereference the result directly, so they need these reads to succeed.
    EXPECT_EQ(json::from_str<types::Trade>(trade(R"("side":{"SELL":null})"))->side,
              types::TradeSide::Sell);
    EXPECT_EQ(json::from_str<types::Trade>(trade(R"("side":"Buy")"))->side,
              types::TradeSide::Unknown);
    // Like the activity kind, a side that is not text fails with "expected value".
    EXPECT_EQ(read_message<types::Trade>(trade(R"("side":1)")), "expected value");
    EXPECT_EQ(read_message<types::Trade>(trade(R"("side":{"SELL":1})")),
              "invalid type: integer `1`, expected unit");
    // Every other required member of a trade is present here, so the read fails on outcomeIndex
    // alone.
    EXPECT_EQ(read_message<types::Trade>(
                  R"({"proxyWallet":"w","side":"BUY","asset":"a","conditionId":"c","size":1,)"
                  R"("price":1,"timestamp":1,"title":"t","slug":"s","outcome":"Yes"})"),
              "missing field `outcomeIndex`");
}

// Holder takes camelCase keys, so proxy_wallet, the name it writes, counts as an unknown member
// and the read fails on proxyWallet. amount is required, and outcomeIndex is u32, so it rejects -1
// and 1.5. A bare string is not a holder.
TEST(DataRecords, HolderRules) {
    check_rules<Holder>({
        {R"({"proxy_wallet":"w","amount":1,"outcome_index":0})", "missing field `proxyWallet`"},
        {R"({"proxyWallet":"w","outcomeIndex":0})", "missing field `amount`"},
        {R"({"proxyWallet":"w","amount":1,"outcomeIndex":-1})",
         "invalid value: integer `-1`, expected u32"},
        {R"({"proxyWallet":"w","amount":1,"outcomeIndex":1.5})",
         "invalid type: floating point `1.5`, expected u32"},
        {R"("w")", "invalid type: string \"w\", expected struct Holder"},
    });
    // holders must be present and may not be null. In the third row the inner holder's missing
    // member is reported rather than the missing token, since holders comes first in that text.
    check_rules<MarketHolders>({
        {R"({"token":"t","holders":null})", "invalid type: null, expected a sequence"},
        {R"({"token":"t"})", "missing field `holders`"},
        {R"({"holders":[{}]})", "missing field `proxyWallet`"},
        {R"({})", "missing field `token`"},
    });
}

// rank is text in the trader ranking and is not taken from a number; the order of the rows shows
// rank is required even when vol and pnl are given.
TEST(DataRecords, RankingAndVolumeRules) {
    check_rules<TraderRanking>({
        {R"({"rank":1,"proxyWallet":"w","vol":1,"pnl":1})",
         "invalid type: integer `1`, expected a string"},
        {R"({"vol":1,"pnl":1})", "missing field `rank`"},
    });
    // BuilderRanking reads activeUsers in camelCase, although it writes active_users, and takes it
    // as a u64, so -1 and 2.5 fail.
    check_rules<BuilderRanking>({
        {R"({"rank":"1","builder":"b","volume":1,"active_users":2,"verified":true})",
         "missing field `activeUsers`"},
        {R"({"rank":"1","builder":"b","volume":1,"activeUsers":-1,"verified":true})",
         "invalid value: integer `-1`, expected u64"},
        {R"({"rank":"1","builder":"b","volume":1,"activeUsers":2.5,"verified":true})",
         "invalid type: floating point `2.5`, expected u64"},
    });
    // total is required whether or not markets is given. markets may not be null, and each market
    // entry needs its market member.
    check_rules<LiveVolume>({
        {R"({"markets":[]})", "missing field `total`"},
        {R"({})", "missing field `total`"},
        {R"({"total":1,"markets":null})", "invalid type: null, expected a sequence"},
        {R"({"total":1,"markets":[{"value":1}]})", "missing field `market`"},
    });
    // traded is a u64, so it takes neither a fraction nor a negative number, and it is required
    // even when user is given.
    check_rules<UserTraded>({
        {R"({"user":"u","traded":3.5})", "invalid type: floating point `3.5`, expected u64"},
        {R"({"user":"u","traded":-1})", "invalid value: integer `-1`, expected u64"},
        {R"({"user":"u"})", "missing field `traded`"},
    });
}

// Whole answers: the list must be a JSON array, one bad element fails it all, and only
// whitespace may follow. The holders' answer alone may be null.
TEST(DataRecords, WholeAnswers) {
    using Trades = List<types::Trade>;
    using HolderAnswer = std::optional<List<MarketHolders>>;
    // Whitespace may surround the answer. Blank input fails as EOF, and an object, such as an
    // error body, fails as a map, not a sequence.
    EXPECT_EQ(read_message<Trades>(" [] \n"), "read");
    EXPECT_EQ(read_message<Trades>("[]x"), "trailing characters");
    EXPECT_EQ(read_message<Trades>("   "), "EOF while parsing a value");
    EXPECT_EQ(read_message<Trades>("null"), "invalid type: null, expected a sequence");
    EXPECT_EQ(read_message<Trades>(R"({"error":"x"})"), "invalid type: map, expected a sequence");
    EXPECT_EQ(read_message<List<types::UserValue>>("null"),
              "invalid type: null, expected a sequence");
    // read_error adds the position. Column 10 is where the integer 1 stands in place of the rank
    // text.
    EXPECT_EQ(read_error<List<TraderRanking>>(R"([{"rank":1}])"),
              "invalid type: integer `1`, expected a string at line 1 column 10");
    // Empty input reports column 0, as nothing was read.
    EXPECT_EQ(read_error<List<TraderRanking>>(""), "EOF while parsing a value at line 1 column 0");

    // Only the holders' answer is wrapped in std::optional, so null reads there as an empty
    // optional, while the trade and value lists above reject null.
    EXPECT_EQ(read_message<HolderAnswer>(" null\n"), "read");
    EXPECT_FALSE(*json::from_str<HolderAnswer>("null"));
    EXPECT_EQ(read_message<HolderAnswer>("nul"), "EOF while parsing a value");
    // A keyword cut short fails as EOF ("nul"), but one with a wrong letter fails as an ident
    // ("nulx"); a complete null followed by more text fails as trailing characters.
    EXPECT_EQ(read_message<HolderAnswer>("nulx"), "expected ident");
    EXPECT_EQ(read_message<HolderAnswer>("null["), "trailing characters");
    EXPECT_EQ(read_message<HolderAnswer>("{}"), "invalid type: map, expected a sequence");
}

}  // namespace
