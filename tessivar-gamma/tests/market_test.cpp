/*
 * Tests the market record. It reads a fixture answer and writes back all 143 members in sorted key
 * order, and checks the nulls the four required texts alone write back. It covers strict value
 * kinds and which missing required member is reported, and where. It also tests an array form in
 * which only tokens and tags may run short, and that a list fails as a whole.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "fixtures.hpp"
#include "tessivar_gamma/types/market.hpp"
#include "tessivar_testing/records.hpp"

namespace {

using namespace test_support;
using tessivar_gamma::types::Market;
using tessivar_gamma::types::MarketToken;

// The four members a market cannot lack: id, conditionId, question and marketMakerAddress.
constexpr const char* kMinimal =
    R"({"id":"1","conditionId":"c","question":"q","marketMakerAddress":"m"})";

// The first `n` elements of a market's array form: the four required texts, empty
// lists for `tokens` and `tags`, null everywhere else.
std::string market_array(std::size_t n) {
    // Indices 0, 1, 12 and 48 hold the required texts, and 4 and 21 the tokens and tags lists. i %
    // 143 lets n pass 143, so the 144-element case repeats the id.
    std::vector<std::string> elements(143, "null");
    elements[0] = R"("1")";
    elements[1] = R"("c")";
    elements[12] = R"("q")";
    elements[48] = R"("m")";
    elements[4] = "[]";
    elements[21] = "[]";
    std::string out = "[";
    for (std::size_t i = 0; i < n; ++i) out += (i ? "," : "") + elements[i % 143];
    return out + "]";
}

TEST(MarketRecord, ReadsAnAnswerAndWritesEveryMemberBackInKeyOrder) {
    auto market = json::from_str<Market>(fixtures::kMarket);
    ASSERT_TRUE(market) << market.error().to_string();

    EXPECT_EQ(market->id, "516710");
    EXPECT_EQ(market->question_id, "0x4c1ad1e2a9f3");
    EXPECT_EQ(market->outcomes, R"(["Yes", "No"])");  // held as sent, never split
    EXPECT_EQ(market->volume, "2841733.53");
    EXPECT_EQ(market->order_min_size, 5.0);
    EXPECT_EQ(market->comment_count, 42);
    ASSERT_EQ(market->tokens.size(), 2u);
    EXPECT_EQ(market->tokens[1].token_id, "9981");  // read from the array form
    EXPECT_FALSE(market->tokens[1].price);
    ASSERT_EQ(market->tags.size(), 1u);
    EXPECT_EQ(market->tags[0].created_by, 7u);
    EXPECT_FALSE(market->uma_end_date);

    const json::Value written = json::to_value(*market);
    const json::Object& object = written.as_object();
    // Every one of the 143 members is written, and keys come out sorted.
    ASSERT_EQ(object.size(), 143u);
    std::vector<std::string> keys;
    for (const auto& [key, value] : object) keys.push_back(key);
    EXPECT_TRUE(std::is_sorted(keys.begin(), keys.end()));
    EXPECT_EQ(std::vector<std::string>(keys.begin(), keys.begin() + 4),
              (std::vector<std::string>{"acceptingOrders", "acceptingOrdersTimestamp", "active",
                                        "ammType"}));
    EXPECT_EQ(std::vector<std::string>(keys.end() - 3, keys.end()),
              (std::vector<std::string>{"wideFormat", "xAxisValue", "yAxisValue"}));

    // Floats stay floats, even when the answer wrote a whole number.
    EXPECT_EQ(json::to_string(*object.find("orderMinSize")), "5.0");
    // volume1mo was 902113 in the answer; commentCount, an integer member, writes no fraction.
    EXPECT_EQ(json::to_string(*object.find("volume1mo")), "902113.0");
    EXPECT_EQ(json::to_string(*object.find("commentCount")), "42");
    EXPECT_TRUE(object.find("umaEndDate")->is_null());
    EXPECT_EQ(object.find("events"), nullptr);  // not a member of the record
    // The array-form token writes back as an object, with its missing price and winner as null.
    EXPECT_EQ(json::to_string(*object.find("tokens")),
              R"([{"outcome":"Yes","price":"0.215","tokenId":"7132","winner":false},)"
              R"({"outcome":"No","price":null,"tokenId":"9981","winner":null}])");
    // Rewards keeps its snake_case keys, writes them sorted, and leaves note null.
    EXPECT_EQ(json::to_string(*object.find("rewards")),
              R"({"active":true,"max_spread":3.5,"min_size":50,"note":null,)"
              R"("rates":[{"asset_address":"0x2791","rewards_daily_rate":25}]})");
    // Tag members the answer left out come back as null.
    EXPECT_EQ(json::to_string(*object.find("tags")),
              R"([{"createdAt":"2024-09-19T18:05:57.941Z","createdBy":7,"forceHide":null,)"
              R"("forceShow":false,"id":"100196","isCarousel":false,"label":"Fed Rates",)"
              R"("publishedAt":null,"slug":"fed-rates","updatedAt":null,"updatedBy":null}])");
}

TEST(MarketRecord, TheFourRequiredTextsAloneWriteBackAs137Nulls) {
    const json::Value written = json::to_value(*json::from_str<Market>(kMinimal));
    std::size_t nulls = 0;
    for (const auto& [key, value] : written.as_object()) nulls += value.is_null();
    EXPECT_EQ(written.as_object().size(), 143u);
    // 137 nulls, the four texts and the two empty lists make the 143 members.
    EXPECT_EQ(nulls, 137u);
    EXPECT_EQ(json::to_string(*written.as_object().find("tokens")), "[]");
    EXPECT_EQ(json::to_string(*written.as_object().find("tags")), "[]");
}

TEST(MarketRecord, ValueKindsAreStrict) {
    struct Row {
        std::string members;  // added to the minimal market
        std::string outcome;
    };
    // Integers pass for floats, and negatives for integers. An empty or null rewards is accepted,
    // and spellings such as questionId or QuestionID are skipped whatever their type, as is a
    // repeated unknown key. Text members refuse numbers and lists, floats refuse text, and
    // integers refuse 3.5. A repeated known key fails even after a null. A token needs tokenId and
    // outcome and, as an array, all four elements.
    const Row rows[] = {
        {R"("volumeNum":12)", "read"},
        {R"("commentCount":-3)", "read"},
        {R"("rewards":{})", "read"},
        {R"("rewards":null)", "read"},
        {R"("tokens":[],"tags":[])", "read"},
        {R"("questionId":5,"QuestionID":[],"denominationToken":{})", "read"},
        {R"("pastSlugs":null,"unknown":1,"unknown":2)", "read"},
        {R"("volume":5)", "invalid type: integer `5`, expected a string"},
        {R"("volumeNum":"12")", "invalid type: string \"12\", expected f64"},
        {R"("commentCount":3.5)", "invalid type: floating point `3.5`, expected i64"},
        {R"("outcomes":["Yes"])", "invalid type: sequence, expected a string"},
        {R"("tokens":null)", "invalid type: null, expected a sequence"},
        {R"("tags":null)", "invalid type: null, expected a sequence"},
        {R"("rewards":[])", "invalid type: sequence, expected a map"},
        {R"("slug":null,"slug":"s")", "duplicate field `slug`"},
        {R"("tokens":[["7132","Yes"]])",
         "invalid length 2, expected struct MarketToken with 4 elements"},
        {R"("tokens":["7132"])", "invalid type: string \"7132\", expected struct MarketToken"},
        {R"("tokens":[{"tokenId":"7132"}])", "missing field `outcome`"},
        {R"("tokens":[["7132","Yes",null,true]])", "read"},
    };
    for (const auto& row : rows) {
        std::string text = kMinimal;
        // text.size() - 1 is the closing brace, so the row joins the object after a comma.
        text.insert(text.size() - 1, "," + row.members);
        EXPECT_EQ(read_message<Market>(text), row.outcome) << row.members;
    }
}

TEST(MarketRecord, RefusesMissingRequiredMembersInDeclarationOrder) {
    // A missing member is reported at the closing brace: column 2 for "{}", and column 43 after
    // the 42 characters before the brace. Names follow declaration order, so conditionId is
    // reported before question. A type error points at the value's last character, column 7 for
    // the 5 in {"id":5}.
    EXPECT_EQ(read_error<Market>("{}"), "missing field `id` at line 1 column 2");
    EXPECT_EQ(read_error<Market>(R"({"id":"1","conditionId":"c","question":"q"})"),
              "missing field `marketMakerAddress` at line 1 column 43");
    EXPECT_EQ(read_error<Market>(R"({"id":"1","marketMakerAddress":"m"})"),
              "missing field `conditionId` at line 1 column 35");
    EXPECT_EQ(read_error<Market>(R"({"id":5})"),
              "invalid type: integer `5`, expected a string at line 1 column 7");
    EXPECT_EQ(read_error<Market>(R"("516710")"),
              "invalid type: string \"516710\", expected struct Market at line 1 column 8");
}

TEST(MarketRecord, ArrayFormNeedsEveryMemberButTheTwoLists) {
    // A full 143-element array reads and writes back the same as kMinimal.
    EXPECT_EQ(read_error<Market>(market_array(143)), "read");
    EXPECT_EQ(round_trip<Market>(market_array(143)), round_trip<Market>(kMinimal));
    EXPECT_TRUE(starts_with(read_error<Market>(market_array(142)),
                            "invalid length 142, expected struct Market with 143 elements"));
    // The array ends where `tokens` starts: the list takes its default, `rewards` is missing.
    EXPECT_TRUE(starts_with(read_error<Market>(market_array(4)),
                            "invalid length 5, expected struct Market with 143 elements"));
    // 21 elements end where tags starts, so tags defaults and 22 is reported.
    EXPECT_TRUE(starts_with(read_error<Market>(market_array(21)),
                            "invalid length 22, expected struct Market with 143 elements"));
    // With 144 elements, the extra id after the last member is trailing characters; a comma before
    // ] is refused as a trailing comma.
    EXPECT_TRUE(starts_with(read_error<Market>(market_array(144)), "trailing characters"));
    const std::string full = market_array(143);
    EXPECT_TRUE(
        starts_with(read_error<Market>(full.substr(0, full.size() - 1) + ",]"), "trailing comma"));
    // One market inside an array is the array form, whose first element must be the id.
    EXPECT_TRUE(starts_with(read_error<Market>(std::string("[") + kMinimal + "]"),
                            "invalid type: map, expected a string"));
}

TEST(MarketRecord, AListFailsWholeWhenOneMarketFails) {
    using List = std::vector<Market>;
    // An empty list round-trips. A lone market where a list is due fails, and one market without
    // question fails the whole list. A bare string is not a token.
    EXPECT_EQ(round_trip<List>("[]"), "[]");
    EXPECT_EQ(read_message<List>(kMinimal), "invalid type: map, expected a sequence");
    const std::string second_lacks_question =
        std::string("[") + kMinimal + R"(,{"id":"2","conditionId":"c","marketMakerAddress":"m"}])";
    EXPECT_TRUE(starts_with(read_error<List>(second_lacks_question), "missing field `question`"));
    EXPECT_EQ(read_message<MarketToken>(R"("7132")"),
              "invalid type: string \"7132\", expected struct MarketToken");
}

}  // namespace
