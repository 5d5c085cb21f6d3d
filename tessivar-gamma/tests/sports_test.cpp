/*
 * Checks reading and writing of SportMetadata and Team. SportMetadata keeps its texts as sent, and
 * Team parses its dates as instants and writes them back in UTC with a trimmed fraction. It also
 * pins the error text for missing, mistyped, duplicate and out-of-range members and for short
 * arrays.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.hpp"
#include "tessivar_gamma/types/sport_metadata.hpp"
#include "tessivar_gamma/types/team.hpp"
#include "tessivar_testing/records.hpp"

namespace {

using namespace test_support;
using tessivar_gamma::types::SportMetadata;
using tessivar_gamma::types::Team;

TEST(SportMetadataRecord, TextsStayAsSent) {
    // createdAt "yesterday" is accepted and written back unchanged, so SportMetadata keeps it as
    // plain text, not as a date.
    EXPECT_EQ(round_trip<std::vector<SportMetadata>>(fixtures::kSports),
              R"([{"createdAt":"yesterday","id":1,"image":"https://img.example.invalid/nba.png",)"
              R"("ordering":"home","resolution":"https://www.nba.com/","series":"10345",)"
              R"("sport":"nba","tags":"1,745,100639"}])");
    // Only id and sport are needed; the other six members are written as null.
    EXPECT_EQ(round_trip<SportMetadata>(R"({"id":1,"sport":"nba"})"),
              R"({"createdAt":null,"id":1,"image":null,"ordering":null,"resolution":null,)"
              R"("series":null,"sport":"nba","tags":null})");
}

TEST(TeamRecord, DateTimesAreReadAsInstantsAndWrittenInUtc) {
    // Team ids are signed (-5 is kept), and the dates are written back with a Z suffix.
    EXPECT_EQ(round_trip<std::vector<Team>>(fixtures::kTeams),
              R"([{"abbreviation":"LAL","alias":"Lakers","createdAt":"2024-03-01T08:00:00Z",)"
              R"("id":-5,"league":"nba","logo":"lal.png","name":"Lakers","record":"45-37",)"
              R"("updatedAt":"2024-03-01T10:00:00.123456Z"},)"
              R"({"abbreviation":null,"alias":null,"createdAt":null,"id":7,"league":null,)"
              R"("logo":null,"name":null,"record":null,"updatedAt":null}])");
    // The written fraction uses 3, 6 or 9 digits, the fewest that hold every non-zero digit:
    // .120000 becomes .120, and a zero fraction is dropped.
    const std::pair<std::string, std::string> fractions[] = {{".500", ".500"},
                                                             {".120000", ".120"},
                                                             {".123456", ".123456"},
                                                             {".000", ""},
                                                             {".123456789", ".123456789"}};
    for (const auto& [sent, written] : fractions) {
        // For ".500" the text read is {"id":1,"createdAt":"2024-03-01T10:00:00.500Z"}.
        const auto team =
            json::from_str<Team>(R"({"id":1,"createdAt":"2024-03-01T10:00:00)" + sent + R"(Z"})");
        ASSERT_TRUE(team) << sent;
        // created_at is optional, hence the arrow.
        EXPECT_EQ(team->created_at->to_string(), "2024-03-01T10:00:00" + written + "Z");
    }
}

TEST(SportsRecords, Rules) {
    // SportMetadata ids are u64, keys match only in their exact case, a repeated key is refused,
    // and the array form needs all 8 elements.
    const std::pair<std::string, std::string> sports[] = {
        {"{}", "missing field `id`"},
        {R"({"id":1})", "missing field `sport`"},
        {R"({"id":-5,"sport":"s"})", "invalid value: integer `-5`, expected u64"},
        {R"({"id":"5","sport":"s"})", "invalid type: string \"5\", expected u64"},
        {R"({"ID":1,"sport":"s"})", "missing field `id`"},
        {R"({"id":1,"sport":"s","sport":"s"})", "duplicate field `sport`"},
        {R"([1,"s",null,null,null,null,null])",
         "invalid length 7, expected struct SportMetadata with 8 elements"},
    };
    for (const auto& [text, message] : sports) {
        EXPECT_EQ(read_message<SportMetadata>(text), message) << text;
    }
    // Team ids are i64; an unknown key such as "createdat" is ignored; a date must be complete,
    // use the T separator and name a real calendar day.
    const std::pair<std::string, std::string> teams[] = {
        {"{}", "missing field `id`"},
        {R"({"id":1.5})", "invalid type: floating point `1.5`, expected i64"},
        {R"({"id":"5"})", "invalid type: string \"5\", expected i64"},
        {R"({"id":1,"updatedAt":17})",
         "invalid type: integer `17`, expected an RFC 3339 formatted date and time string"},
        {R"({"id":1,"updatedAt":null,"createdat":5})", "read"},
        {R"({"id":1,"updatedAt":"2024-03-01T10:00"})", "premature end of input"},
        {R"({"id":1,"updatedAt":"2024-03-01X10:00:00Z"})", "input contains invalid characters"},
        {R"({"id":1,"updatedAt":"2024-02-30T10:00:00Z"})", "input is out of range"},
        {R"([1,null,null,null,null,null,null,null])",
         "invalid length 8, expected struct Team with 9 elements"},
    };
    for (const auto& [text, message] : teams) {
        EXPECT_EQ(read_message<Team>(text), message) << text;
    }
    // A list of teams must be a JSON array; an object is refused.
    EXPECT_EQ(read_message<std::vector<Team>>("{}"), "invalid type: map, expected a sequence");
}

}  // namespace
