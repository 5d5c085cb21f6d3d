/*
 * Tests the event record. It reads a fixture answer with nested markets and series and writes it
 * back as 81 members. It checks what an id alone writes back, the object-form type rules, an array
 * form where only the four lists may run short, and that a list of events fails as a whole.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.hpp"
#include "tessivar_gamma/types/event.hpp"
#include "tessivar_testing/records.hpp"

namespace {

using namespace test_support;
using tessivar_gamma::types::Event;

// The first `n` elements of an event's array form: the id, empty lists for members 48 to
// 51, null everywhere else.
std::string event_array(std::size_t n) {
    std::vector<std::string> elements(81, "null");
    elements[0] = R"("e")";
    for (std::size_t i = 47; i <= 50; ++i) elements[i] = "[]";
    std::string out = "[";
    // i % 81 lets n exceed 81, so event_array(82) repeats the id as an 82nd element for the
    // trailing-characters case.
    for (std::size_t i = 0; i < n; ++i) out += (i ? "," : "") + elements[i % 81];
    return out + "]";
}

TEST(EventRecord, ReadsAnAnswerWithItsNestedRecordsAndWritesItBack) {
    auto event = json::from_str<Event>(fixtures::kEvent);
    ASSERT_TRUE(event) << event.error().to_string();
    // The record reads the fixture's published_at key; publishedAt is skipped, as ObjectFormRules
    // shows.
    EXPECT_EQ(event->published_at, "2025-01-07 17:01:44.203+00");  // dates stay text
    EXPECT_EQ(event->neg_risk_fee_bips, 0);
    EXPECT_EQ(event->sub_events, (std::vector<std::string>{"fed-june-cut", "fed-june-hold"}));
    ASSERT_EQ(event->markets.size(), 1u);
    // The fixture market sent volumeNum as 10, and the float member holds 10.0.
    EXPECT_EQ(event->markets[0].volume_num, 10.0);
    ASSERT_EQ(event->series.size(), 1u);
    EXPECT_EQ(event->series[0].created_by, "15");
    EXPECT_EQ(event->series[0].comment_count, -1);

    const json::Value written = json::to_value(*event);
    const json::Object& object = written.as_object();
    // All 81 members are written whether or not the answer held them. Whole-number floats gain .0,
    // so liquidity 412033 writes 412033.0, while the integer eventWeek stays 23.
    EXPECT_EQ(object.size(), 81u);
    EXPECT_EQ(json::to_string(*object.find("liquidity")), "412033.0");
    EXPECT_EQ(json::to_string(*object.find("openInterest")), "0.0");
    EXPECT_EQ(json::to_string(*object.find("eventWeek")), "23");
    EXPECT_TRUE(object.find("subtitle")->is_null());
    // Members the record does not name are not carried along.
    EXPECT_EQ(object.find("volume"), nullptr);
    EXPECT_EQ(object.find("commentCount"), nullptr);
    EXPECT_EQ(object.find("negRiskAugmented"), nullptr);
    // The nested market writes its full 143 members though the fixture gave only six.
    EXPECT_EQ(object.find("markets")->as_array()[0].as_object().size(), 143u);
    // Series members come back sorted, unset ones as null, and volume24hr 12 as 12.0.
    EXPECT_EQ(json::to_string(*object.find("series")),
              R"([{"active":true,"archived":null,"closed":null,"commentCount":-1,)"
              R"("commentsEnabled":false,"competitive":"0","createdAt":null,"createdBy":"15",)"
              R"("featured":null,"icon":null,"id":"10192","image":null,"layout":null,)"
              R"("new":null,"publishedAt":null,"recurrence":"monthly",)"
              R"("requiresTranslation":null,"restricted":null,"seriesType":"single",)"
              R"("slug":"fed-decisions","startDate":null,"ticker":null,"title":"Fed decisions",)"
              R"("updatedAt":null,"updatedBy":null,"volume24hr":12.0}])");
}

TEST(EventRecord, AnIdAloneWritesBack76NullsAndFourEmptyLists) {
    const json::Value written = json::to_value(*json::from_str<Event>(R"({"id":"e"})"));
    std::size_t nulls = 0, empty_lists = 0;
    for (const auto& [key, value] : written.as_object()) {
        nulls += value.is_null();
        empty_lists += value.is_array() && value.as_array().empty();
    }
    // 76 nulls, 4 empty lists and the id text make the 81 members.
    EXPECT_EQ(written.as_object().size(), 81u);
    EXPECT_EQ(nulls, 76u);
    EXPECT_EQ(empty_lists, 4u);
}

TEST(EventRecord, ObjectFormRules) {
    struct Row {
        std::string text;
        std::string outcome;
    };
    // Only id is required, and it must be text. A repeated known key fails, but a repeated unknown
    // key is skipped. A null member reads as absent, except lists, which must be sequences of
    // non-null items. Text for a float fails, as does 3.0 for an integer. A nested market keeps
    // its own rules, so its first missing required member is reported.
    const Row rows[] = {
        {R"({})", "missing field `id`"},
        {R"({"id":null})", "invalid type: null, expected a string"},
        {R"({"id":16085})", "invalid type: integer `16085`, expected a string"},
        {R"({"id":"e","slug":"s","slug":"s"})", "duplicate field `slug`"},
        {R"({"id":"e","x":1,"x":2})", "read"},
        {R"({"id":"e","active":null})", "read"},
        {R"({"id":"e","markets":null})", "invalid type: null, expected a sequence"},
        {R"({"id":"e","subEvents":["a",null]})", "invalid type: null, expected a string"},
        {R"({"id":"e","liquidity":"12"})", "invalid type: string \"12\", expected f64"},
        {R"({"id":"e","tweetCount":3.0})", "invalid type: floating point `3.0`, expected i64"},
        {R"({"id":"e","markets":[{"id":"m"}]})", "missing field `conditionId`"},
        {R"(null)", "invalid type: null, expected struct Event"},
        {R"("e")", "invalid type: string \"e\", expected struct Event"},
        {R"(5)", "invalid type: integer `5`, expected struct Event"},
    };
    for (const auto& row : rows) EXPECT_EQ(read_message<Event>(row.text), row.outcome) << row.text;

    // Keys match case and the record's own spelling, so Slug and publishedAt are skipped and leave
    // slug and published_at unset.
    auto skipped = json::from_str<Event>(R"({"id":"e","Slug":"s","publishedAt":"p"})");
    ASSERT_TRUE(skipped);
    EXPECT_FALSE(skipped->slug);
    EXPECT_FALSE(skipped->published_at);
}

TEST(EventRecord, ArrayFormLetsOnlyTheListsRunShort) {
    // A full 81-element array reads the same as {"id":"e"}, since the lists are its only non-null
    // elements besides the id.
    EXPECT_EQ(round_trip<Event>(event_array(81)), round_trip<Event>(R"({"id":"e"})"));
    const std::pair<std::size_t, std::string> short_arrays[] = {
        {0, "invalid length 0, expected struct Event with 81 elements"},
        {10, "invalid length 10, expected struct Event with 81 elements"},
        // Members 48 to 51 take their empty lists; `cyom` is the first one missing.
        {47, "invalid length 51, expected struct Event with 81 elements"},
        {82, "trailing characters"},
    };
    // 0 and 10 elements report their own count; with 82 elements, one is left after the record.
    for (const auto& [n, message] : short_arrays) {
        EXPECT_EQ(read_message<Event>(event_array(n)), message) << n;
    }
}

TEST(EventRecord, AListOfEventsFailsWhole) {
    using List = std::vector<Event>;
    // Surrounding whitespace is accepted. One failing event, a map, empty input or text after the
    // list each fail the whole read.
    EXPECT_EQ(round_trip<List>(" [ ] "), "[]");
    EXPECT_EQ(read_message<List>(R"([{"id":"a"},{"title":"b"}])"), "missing field `id`");
    EXPECT_EQ(read_message<List>(R"({"id":"a"})"), "invalid type: map, expected a sequence");
    EXPECT_EQ(read_message<List>(""), "EOF while parsing a value");
    EXPECT_EQ(read_message<List>(R"([{"id":"a"}] x)"), "trailing characters");
}

}  // namespace
