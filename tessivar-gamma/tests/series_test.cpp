/*
 * Checks that SeriesData and SeriesInfo records are read from JSON and written back. It covers a
 * fixture answer with nested events, the members the reader needs, defaults for list members, and
 * the error text for each refused value. It also checks that the array form must carry one element
 * per member. From the expected strings, round_trip writes keys in sorted order and absent
 * optional members as null, and read_message gives either the error text or "read" when the text
 * is accepted.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.hpp"
#include "tessivar_gamma/types/series_data.hpp"
#include "tessivar_gamma/types/series_info.hpp"
#include "tessivar_testing/records.hpp"

namespace {

using namespace test_support;
using tessivar_gamma::types::SeriesData;
using tessivar_gamma::types::SeriesInfo;

// Holds only id, slug, title and the three flags; the round trip below shows every other member
// coming out as null or as an empty list.
constexpr const char* kRequired =
    R"({"id":"1","slug":"s","title":"t","active":true,"closed":false,"archived":false})";

// The fixture is read, then written back through json::to_value, and the written object is checked
// key by key.
TEST(SeriesDataRecord, ReadsAnAnswerAndWritesItBack) {
    auto series = json::from_str<SeriesData>(fixtures::kSeries);
    // ASSERT stops the test before the record is dereferenced when reading failed, and prints the
    // error text.
    ASSERT_TRUE(series) << series.error().to_string();
    ASSERT_EQ(series->events.size(), 1u);
    EXPECT_EQ(series->events[0].liquidity, 5.0);

    const json::Object written = json::to_value(*series).as_object();
    // Fourteen keys, one per member, the same count the array form needs below.
    EXPECT_EQ(written.size(), 14u);
    // The volume is written as a floating value, so 7 comes out as "7.0".
    EXPECT_EQ(json::to_string(*written.find("volume")), "7.0");
    EXPECT_EQ(json::to_string(*written.find("liquidity")), "1032.25");
    EXPECT_EQ(json::to_string(*written.find("tags")), R"(["economy","fed"])");
    // competitive stays the string it was sent as, quotes included.
    EXPECT_EQ(json::to_string(*written.find("competitive")), R"("0.88")");
    // Each nested event is written back with all 81 of its keys.
    EXPECT_EQ(written.find("events")->as_array()[0].as_object().size(), 81u);
    // SeriesData has no ticker key, although SeriesInfo writes one.
    EXPECT_EQ(written.find("ticker"), nullptr);
}

TEST(SeriesDataRecord, RequiredMembersAndListDefaults) {
    // Only the required members are sent; tags and events come back as [] and the other optional
    // members as null.
    EXPECT_EQ(round_trip<SeriesData>(kRequired),
              R"({"active":true,"archived":false,"closed":false,"competitive":null,)"
              R"("description":null,"events":[],"icon":null,"id":"1","image":null,)"
              R"("liquidity":null,"slug":"s","tags":[],"title":"t","volume":null})");
    struct Row {
        std::string text;
        std::string outcome;
    };
    // tags and events may be left out but not sent as null, and competitive must be text even when
    // it holds a number.
    const Row rows[] = {
        {R"({"id":"1","slug":"s","title":"t","active":true,"closed":false})",
         "missing field `archived`"},
        {R"({"id":"1","slug":"s","title":"t","active":null,"closed":false,"archived":false})",
         "invalid type: null, expected a boolean"},
        {R"({"id":"1","tags":null})", "invalid type: null, expected a sequence"},
        {R"({"id":"1","tags":["a",1]})", "invalid type: integer `1`, expected a string"},
        {R"({"id":"1","events":null})", "invalid type: null, expected a sequence"},
        {R"({"id":"1","competitive":0.5})",
         "invalid type: floating point `0.5`, expected a string"},
        {R"(true)", "invalid type: boolean `true`, expected struct SeriesData"},
    };
    for (const auto& row : rows) {
        // The text is printed on failure so the failing row is named.
        EXPECT_EQ(read_message<SeriesData>(row.text), row.outcome) << row.text;
    }
}

TEST(SeriesDataRecord, ArrayFormNeedsAllFourteen) {
    // The members in array order: the lists sit at index 9 (tags) and 12 (events); the flags are
    // at 6 to 8.
    const std::string elements[] = {R"("1")", R"("s")", R"("t")", "null", "null", "null", "true",
                                    "false",  "false",  "[]",     "null", "null", "[]",   "null"};
    // array(3) gives ["1","s","t"], array(0) gives [].
    auto array = [&](std::size_t n) {
        std::string out = "[";
        for (std::size_t i = 0; i < n; ++i) out += (i ? "," : "") + elements[i];
        return out + "]";
    };
    // The full array is read into the same record as the object form of kRequired.
    EXPECT_EQ(round_trip<SeriesData>(array(14)), round_trip<SeriesData>(kRequired));
    // An ended array skips past the lists: 9 elements miss `volume` (10), 12 miss
    // `competitive` (13).
    const std::pair<std::size_t, std::size_t> lengths[] = {{8, 8},   {9, 10},  {10, 10},
                                                           {11, 11}, {12, 13}, {13, 13}};
    // Each short array is refused with its reported length; array(8) stops before archived at
    // index 8 and reports 8.
    for (const auto& [n, reported] : lengths) {
        EXPECT_EQ(read_message<SeriesData>(array(n)),
                  "invalid length " + std::to_string(reported) +
                      ", expected struct SeriesData with 14 elements")
            << n;
    }
}

// Here createdBy is a string, while the tag record's createdBy is u64.
TEST(SeriesInfoRecord, KindsDifferFromTheTagRecord) {
    using List = std::vector<SeriesInfo>;
    // Only id, slug and title are needed; the 23 other members are written as null, 26 keys in
    // all.
    EXPECT_EQ(round_trip<List>(R"([{"id":"1","slug":"s","title":"t","volume24hr":null}])"),
              R"([{"active":null,"archived":null,"closed":null,"commentCount":null,)"
              R"("commentsEnabled":null,"competitive":null,"createdAt":null,"createdBy":null,)"
              R"("featured":null,"icon":null,"id":"1","image":null,"layout":null,"new":null,)"
              R"("publishedAt":null,"recurrence":null,"requiresTranslation":null,)"
              R"("restricted":null,"seriesType":null,"slug":"s","startDate":null,)"
              R"("ticker":null,"title":"t","updatedAt":null,"updatedBy":null,)"
              R"("volume24hr":null}])");
    struct Row {
        std::string members;
        std::string outcome;
    };
    // commentCount is i64 and takes -1; volume24hr is f64 and refuses numeric text.
    const Row rows[] = {
        {R"("createdBy":15)", "invalid type: integer `15`, expected a string"},
        {R"("competitive":1)", "invalid type: integer `1`, expected a string"},
        {R"("commentCount":1.5)", "invalid type: floating point `1.5`, expected i64"},
        {R"("volume24hr":"12")", "invalid type: string \"12\", expected f64"},
        {R"("commentCount":-1,"competitive":"0")", "read"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(
            read_message<SeriesInfo>(R"({"id":"1","slug":"s","title":"t",)" + row.members + "}"),
            row.outcome)
            << row.members;
    }
    // With only id given, slug is the member reported as missing.
    EXPECT_EQ(read_message<SeriesInfo>(R"({"id":"1"})"), "missing field `slug`");
    std::string short_array = R"(["1","s","t")";
    // 3 + 22 gives 25 elements, one short of the 26 members, so trailing optional members can't be
    // left off the array form.
    for (int i = 0; i < 22; ++i) short_array += ",null";
    EXPECT_EQ(read_message<SeriesInfo>(short_array + "]"),
              "invalid length 25, expected struct SeriesInfo with 26 elements");
    EXPECT_EQ(read_message<SeriesInfo>(short_array + ",null]"), "read");
}

}  // namespace
