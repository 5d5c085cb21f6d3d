/*
 * Tests how the user profile, search and count records are read from JSON and written back, using
 * the shared helpers: round_trip reads text and returns the record written out again, and
 * read_message returns the exact error text a read fails with. Written records list every key in
 * alphabetical order, absent optional keys come back as null, and absent lists come back empty.
 * Each record also has a positional array form whose length rules are pinned down here. Rejected
 * inputs are matched against full error messages, so any change to wording or to which field is
 * reported first shows up.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.hpp"
#include "tessivar_gamma/api/search.hpp"
#include "tessivar_gamma/api/user.hpp"
#include "tessivar_gamma/types/count_response.hpp"
#include "tessivar_testing/records.hpp"

namespace {

using namespace test_support;
using tessivar_gamma::api::search::SearchProfile;
using tessivar_gamma::api::search::SearchResponse;
using tessivar_gamma::api::user::UserResponse;
using tessivar_gamma::types::CountResponse;

// The smallest accepted profile: only takerTier, takerTierName and weightedVolume, the three
// fields the failure rows below show to be required.
constexpr const char* kBareProfile =
    R"({"takerTier":1,"takerTierName":"Bronze","weightedVolume":0})";
// Every optional key is written as null, the missing users list as [], and the integer 0 comes
// back as 0.0 because weightedVolume is read as f64.
constexpr const char* kBareProfileWritten =
    R"({"bio":null,"createdAt":null,"discordUsername":null,"displayUsernamePublic":null,)"
    R"("name":null,"profileImage":null,"proxyWallet":null,"pseudonym":null,"takerTier":1,)"
    R"("takerTierName":"Bronze","users":[],"verifiedBadge":null,"weightedVolume":0.0,)"
    R"("xUsername":null})";

// The fixture carries two users entries, and each one is written with all four of its keys
// (communityMod, creator, id, mod), even when the flag is false.
TEST(UserResponseRecord, ReadsAProfileAndWritesEveryKey) {
    EXPECT_EQ(round_trip<UserResponse>(fixtures::kProfile),
              R"({"bio":"macro","createdAt":"2024-02-10T08:00:00.000Z","discordUsername":null,)"
              R"("displayUsernamePublic":true,"name":"macro-bear","profileImage":null,)"
              R"("proxyWallet":"0x5b1c","pseudonym":"Ample-Owl","takerTier":2,)"
              R"("takerTierName":"Silver","users":[{"communityMod":false,"creator":true,)"
              R"("id":"88","mod":false},{"communityMod":false,"creator":false,"id":"89",)"
              R"("mod":false}],"verifiedBadge":false,"weightedVolume":120000.0,)"
              R"("xUsername":"macrobear"})");
    EXPECT_EQ(round_trip<UserResponse>(kBareProfile), kBareProfileWritten);
}

TEST(UserResponseRecord, UsersMayBeNullButItsFlagsMayNot) {
    // Inserting at index 1 puts the key right after the opening brace, giving
    // {"users":null,"takerTier":1,...}; a null users list is written as [], the same as an absent
    // one.
    const std::string with_users = std::string(kBareProfile).insert(1, R"("users":null,)");
    EXPECT_EQ(round_trip<UserResponse>(with_users), kBareProfileWritten);
    struct Row {
        std::string text;
        std::string outcome;
    };
    // Each row pairs an input with the exact message it fails with: takerTier must be an integer
    // (2.0 and "2" are both refused), weightedVolume may not be null, and inside users, id is
    // required and the flags may not be null; an entry may also be an array, which needs all four
    // elements.
    const Row rows[] = {
        {R"({"takerTier":1,"weightedVolume":0})", "missing field `takerTierName`"},
        {R"({"takerTierName":"B"})", "missing field `takerTier`"},
        {R"({"takerTier":2.0,"takerTierName":"B","weightedVolume":0})",
         "invalid type: floating point `2.0`, expected i64"},
        {R"({"takerTier":"2","takerTierName":"B","weightedVolume":0})",
         "invalid type: string \"2\", expected i64"},
        {R"({"takerTier":1,"takerTierName":"B","weightedVolume":null})",
         "invalid type: null, expected f64"},
        {R"({"takerTier":1,"takerTierName":"B","weightedVolume":0,"users":[{"id":"1","creator":null}]})",
         "invalid type: null, expected a boolean"},
        {R"({"takerTier":1,"takerTierName":"B","weightedVolume":0,"users":[{"creator":true}]})",
         "missing field `id`"},
        {R"({"takerTier":1,"takerTierName":"B","weightedVolume":0,"users":{}})",
         "invalid type: map, expected a sequence"},
        {R"({"takerTier":1,"takerTierName":"B","weightedVolume":0,"users":[[]]})",
         "invalid length 0, expected struct UserInfo with 4 elements"},
        {R"("p")", "invalid type: string \"p\", expected struct UserResponse"},
    };
    // The input text is streamed into the failure message so a broken row can be spotted among the
    // ten.
    for (const auto& row : rows) {
        EXPECT_EQ(read_message<UserResponse>(row.text), row.outcome) << row.text;
    }
}

// The array form fills fields by position: ten nullable fields first, then takerTier,
// takerTierName, weightedVolume and users.
TEST(UserResponseRecord, ArrayFormMayLeaveOffOnlyTheUsers) {
    std::string array = "[null";
    for (int i = 1; i < 10; ++i) array += ",null";
    // Ten nulls plus 1 and "B" make 12 elements; weightedVolume is still required, so the read
    // fails even though 14 are named.
    EXPECT_EQ(read_message<UserResponse>(array + R"(,1,"B"])"),
              "invalid length 12, expected struct UserResponse with 14 elements");
    // Thirteen elements are enough: only the trailing users slot may be left off, and a null in
    // that slot reads the same way.
    EXPECT_EQ(round_trip<UserResponse>(array + R"(,1,"Bronze",0])"), kBareProfileWritten);
    EXPECT_EQ(round_trip<UserResponse>(array + R"(,1,"Bronze",0,null])"), kBareProfileWritten);
}

// A null entry in profiles is kept at its index rather than dropped, so the fixture's real hit
// stays at index 1 and is written with its six keys.
TEST(SearchResponseRecord, KeepsNullProfileHitsInPlace) {
    EXPECT_EQ(json::to_string(json::to_value(*json::from_str<SearchResponse>(fixtures::kSearch))
                                  .as_object()
                                  .find("profiles")
                                  ->as_array()[1]),
              R"({"bio":null,"displayUsernamePublic":null,"name":"macro-bear",)"
              R"("profileImage":null,"proxyWallet":"0x5b1c","pseudonym":null})");
    auto search = json::from_str<SearchResponse>(fixtures::kSearch);
    ASSERT_TRUE(search) << search.error().to_string();
    ASSERT_EQ(search->profiles.size(), 2u);
    EXPECT_FALSE(search->profiles[0]);
    // Writing produces exactly events, profiles and tags; the event and tag fixtures write all 81
    // and 11 of their keys.
    const json::Object written = json::to_value(*search).as_object();
    EXPECT_EQ(written.size(), 3u);
    EXPECT_TRUE(written.find("profiles")->as_array()[0].is_null());
    EXPECT_EQ(written.find("events")->as_array()[0].as_object().size(), 81u);
    EXPECT_EQ(written.find("tags")->as_array()[0].as_object().size(), 11u);

    // Both {} and [] read as three empty lists, so every list field defaults to empty when absent.
    const std::string empty = R"({"events":[],"profiles":[],"tags":[]})";
    EXPECT_EQ(round_trip<SearchResponse>("{}"), empty);
    EXPECT_EQ(round_trip<SearchResponse>("[]"), empty);
    // Absent and null are not the same: a present key must hold an array, repeated keys are
    // refused, and unlike profiles, tags may not hold null.
    EXPECT_EQ(read_message<SearchResponse>(R"({"events":null})"),
              "invalid type: null, expected a sequence");
    EXPECT_EQ(read_message<SearchResponse>(R"({"events":[],"events":[]})"),
              "duplicate field `events`");
    EXPECT_EQ(read_message<SearchResponse>(R"({"tags":[null]})"),
              "invalid type: null, expected struct Tag");
    // The array form takes three lists, so a fourth element is left over and is reported as
    // trailing characters.
    EXPECT_EQ(read_message<SearchResponse>("[[],[],[],[]]"), "trailing characters");
    EXPECT_EQ(read_message<SearchProfile>("[null,null,null,null,null]"),
              "invalid length 5, expected struct SearchProfile with 6 elements");
}

// The count is a u64, so negatives and fractions are refused. Unknown keys, even nested ones, are
// skipped, and [7] is the one-element array form.
TEST(CountResponseRecord, OneUnsignedCount) {
    const std::string seven = R"({"count":7})";
    EXPECT_EQ(round_trip<CountResponse>(seven), seven);
    EXPECT_EQ(round_trip<CountResponse>(R"({"x":{"y":[1,{}]},"count":7})"), seven);
    EXPECT_EQ(round_trip<CountResponse>("[7]"), seven);
    const std::pair<std::string, std::string> failures[] = {
        {R"({"count":-1})", "invalid value: integer `-1`, expected u64"},
        {R"({"count":1.5})", "invalid type: floating point `1.5`, expected u64"},
        {"{}", "missing field `count`"},
        {"[]", "invalid length 0, expected struct CountResponse with 1 element"},
        {"[7,8]", "trailing characters"},
        {R"("7")", "invalid type: string \"7\", expected struct CountResponse"},
    };
    for (const auto& [text, message] : failures) {
        EXPECT_EQ(read_message<CountResponse>(text), message) << text;
    }
}

}  // namespace
