/*
 * Tests reading and writing comment records. It reads a fixture answer and writes it back with
 * times moved to UTC. It covers the error text for each kind of bad member and the array forms of
 * the comment and its nested profile, reaction and position records. It also checks how parent
 * entity kinds fold into Unknown. An outcome of "read" marks input the reader is expected to
 * accept.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.hpp"
#include "tessivar_gamma/types/comment.hpp"
#include "tessivar_gamma/types/parent_entity_type.hpp"
#include "tessivar_testing/records.hpp"

namespace {

using namespace test_support;
using tessivar_gamma::types::Comment;
using tessivar_gamma::types::ParentEntityType;
using Comments = std::vector<Comment>;

TEST(CommentRecord, ReadsAnAnswerAndWritesItBackWithUtcTimes) {
    auto comments = json::from_str<Comments>(fixtures::kComments);
    ASSERT_TRUE(comments) << comments.error().to_string();
    ASSERT_EQ(comments->size(), 2u);
    // Market in the second fixture comment is not a known kind, so it reads as Unknown instead of
    // failing.
    EXPECT_EQ((*comments)[0].parent_entity_type, ParentEntityType::Event);
    EXPECT_EQ((*comments)[1].parent_entity_type, ParentEntityType::Unknown);

    // Keys come back sorted. The +02:00 createdAt is shifted to 10:34:56Z. The space-separated
    // updatedAt gains a T and three fraction digits (.5Z becomes .500Z), and the reaction's
    // .120000Z becomes .120Z. Members the fixture left out write back as null and lists as [].
    EXPECT_EQ(json::to_string(json::to_value(*comments)),
              R"([{"body":"Powell will hold.","createdAt":"2025-05-01T10:34:56Z","id":"1846017",)"
              R"("parentCommentID":null,"parentEntityID":16085,"parentEntityType":"Event",)"
              R"("profile":{"baseAddress":"0x77ee","bio":"","displayUsernamePublic":true,)"
              R"("isCreator":false,"isMod":false,"name":"macro-bear",)"
              R"("positions":[{"positionSize":"1500.25","tokenId":"7132"}],)"
              R"("profileImage":"https://img.example.invalid/p.png",)"
              R"("profileImageOptimized":{"id":"9",)"
              R"("imageUrlOptimized":"https://img.example.invalid/o.webp"},)"
              R"("proxyWallet":"0x5b1c","pseudonym":"Ample-Owl"},"reactionCount":1,)"
              R"("reactions":[{"commentID":1846017,"createdAt":"2025-05-01T11:00:00.120Z",)"
              R"("icon":"h","id":"55","profile":{"baseAddress":null,"bio":null,)"
              R"("displayUsernamePublic":null,"isCreator":null,"isMod":null,"name":"dove",)"
              R"("positions":[],"profileImage":null,"profileImageOptimized":null,)"
              R"("proxyWallet":null,"pseudonym":null},"reactionType":"HEART",)"
              R"("userAddress":"0x0a"}],"replyAddress":null,"reportCount":0,)"
              R"("updatedAt":"2025-05-01T12:34:56.500Z","userAddress":"0x5b1c"},)"
              R"({"body":null,"createdAt":null,"id":"1846020","parentCommentID":"1846017",)"
              R"("parentEntityID":null,"parentEntityType":"Unknown","profile":null,)"
              R"("reactionCount":null,"reactions":[],"replyAddress":null,"reportCount":null,)"
              R"("updatedAt":null,"userAddress":null}])");
}

TEST(CommentRecord, Rules) {
    struct Row {
        std::string text;  // one comment, read as a whole answer
        std::string outcome;
    };
    // Reactions and profile positions may be absent but not null, and a nested reaction needs its
    // own id. Times must be RFC 3339 strings on a real calendar day, so month 13 and February 30
    // are out of range. Yet a space for T, lower-case t and z, a trailing UTC word, and an offset
    // after a space are all accepted. A null parentEntityType is accepted, and parentEntityId in
    // that spelling is not a member. A repeated body fails even when its first value is null.
    const Row rows[] = {
        {R"({"body":"b"})", "missing field `id`"},
        {R"({"id":1})", "invalid type: integer `1`, expected a string"},
        {R"({"id":"1","reactions":[{"icon":"h"}]})", "missing field `id`"},
        {R"({"id":"1","reactions":[{"id":"r","commentID":"5"}]})",
         "invalid type: string \"5\", expected i64"},
        {R"({"id":"1","reactions":null})", "invalid type: null, expected a sequence"},
        {R"({"id":"1","reactions":[null]})", "invalid type: null, expected struct CommentReaction"},
        {R"({"id":"1","profile":{"positions":null}})", "invalid type: null, expected a sequence"},
        {R"({"id":"1","profile":{"positions":[{"positionSize":1}]}})",
         "invalid type: integer `1`, expected a string"},
        {R"({"id":"1","profile":"p"})",
         "invalid type: string \"p\", expected struct CommentProfile"},
        {R"({"id":"1","createdAt":1714559696})",
         "invalid type: integer `1714559696`, expected an RFC 3339 formatted date and time string"},
        {R"({"id":"1","createdAt":"2024-05-01"})", "input is not enough for unique date and time"},
        {R"({"id":"1","createdAt":"2024-05-01T12:3"})", "premature end of input"},
        {R"({"id":"1","createdAt":"2024-05-01T12:34:56Zx"})", "trailing input"},
        {R"({"id":"1","createdAt":"2024-13-01T12:34:56Z"})", "input is out of range"},
        {R"({"id":"1","createdAt":"2024-05-01T12:34:56 UTC "})", "read"},
        {R"({"id":"1","createdAt":"2024-05-01t12:34:56.5z"})", "read"},
        {R"({"id":"1","createdAt":"2024-05-01 12:34:56 -05:00"})", "read"},
        {R"({"id":"1","createdAt":"2024-02-30T12:34:56Z"})", "input is out of range"},
        {R"({"id":"1","parentEntityType":5})",
         "invalid type: integer `5`, expected variant identifier"},
        {R"({"id":"1","parentEntityType":null,"parentEntityId":3})", "read"},
        {R"({"id":"1","body":null,"body":"b"})", "duplicate field `body`"},
    };
    for (const auto& row : rows) {
        // Each row becomes a one-element list, so {"body":"b"} is read as [{"body":"b"}] and its
        // error comes from that one comment.
        EXPECT_EQ(read_message<Comments>("[" + row.text + "]"), row.outcome) << row.text;
    }
    // A null element, an object where the list is due, and an empty list written back as [] round
    // off the rules.
    EXPECT_EQ(read_message<Comments>(R"([null])"), "invalid type: null, expected struct Comment");
    EXPECT_EQ(read_message<Comments>(R"({"id":"1"})"), "invalid type: map, expected a sequence");
    EXPECT_EQ(round_trip<Comments>("[]"), "[]");
}

TEST(CommentRecord, ArrayFormsOfTheNestedRecords) {
    // The array form here is the id, then twelve elements, all null except index 10, the reactions
    // list, which must be [] because a null list fails. Thirteen elements read the same as
    // {"id":"1"}, so both write back alike.
    std::string array = R"(["1")";
    for (int i = 1; i < 13; ++i) array += i == 10 ? ",[]" : ",null";
    EXPECT_EQ(round_trip<Comment>(array + "]"), round_trip<Comment>(R"({"id":"1"})"));
    auto first = [&](std::size_t n) {
        std::string out = R"(["1")";
        for (std::size_t i = 1; i < n; ++i) out += i == 10 ? ",[]" : ",null";
        return out + "]";
    };
    // Twelve elements stop one short; the last member has no default, so the twelve read are
    // reported.
    EXPECT_EQ(read_message<Comment>(first(12)),
              "invalid length 12, expected struct Comment with 13 elements");
    // `reactions` takes its default, so ten elements are missing `reportCount`.
    EXPECT_EQ(read_message<Comment>(first(10)),
              "invalid length 11, expected struct Comment with 13 elements");
    // Fourteen elements: nothing may follow the thirteenth.
    EXPECT_EQ(read_message<Comment>(array + ",null]"), "trailing characters");
    // Nested records take the array form too, each with its own full length: 11 for a profile, 7
    // for a reaction, 2 for a position.
    EXPECT_EQ(read_message<Comment>(R"({"id":"1","profile":[null,null,null]})"),
              "invalid length 3, expected struct CommentProfile with 11 elements");
    EXPECT_EQ(read_message<Comment>(R"({"id":"1","reactions":[["r",null]]})"),
              "invalid length 2, expected struct CommentReaction with 7 elements");
    EXPECT_EQ(read_message<Comment>(R"({"id":"1","profile":{"positions":[["t"]]}})"),
              "invalid length 1, expected struct CommentPosition with 2 elements");
}

TEST(ParentEntityType, ReadsKnownKindsAndFoldsTheRestIntoUnknown) {
    struct Row {
        std::string value;
        std::string written;  // "fails: …" for a failure
    };
    // Kinds must match case exactly: event and EVENT, like Market and the empty string, read as
    // Unknown and write back as "Unknown". A one-key map with a null value reads as the kind its
    // key names. A non-null value, no key or two keys fail, as do numbers and booleans.
    const Row rows[] = {
        {R"("Event")", R"("Event")"},
        {R"("Series")", R"("Series")"},
        {R"("PerpsAsset")", R"("PerpsAsset")"},
        {R"("event")", R"("Unknown")"},
        {R"("EVENT")", R"("Unknown")"},
        {R"("Market")", R"("Unknown")"},
        {R"("")", R"("Unknown")"},
        {R"({"Series":null})", R"("Series")"},
        {R"({"Series":1})", "fails"},
        {R"({})", "fails"},
        {R"({"Series":null,"Event":null})", "fails"},
        {R"(5)", "fails: invalid type: integer `5`, expected variant identifier"},
        {R"(true)", "fails: invalid type: boolean `true`, expected variant identifier"},
    };
    for (const auto& row : rows) {
        auto kind = json::from_str<ParentEntityType>(row.value);
        if (kind) {
            EXPECT_EQ(json::to_string(json::to_value(*kind)), row.written) << row.value;
        } else {
            // The written text is the start of the expected failure: bare "fails" accepts any
            // message, and longer texts pin the message too.
            EXPECT_TRUE(starts_with("fails: " + kind.error().message, row.written)) << row.value;
        }
    }
    // A known kind gives its wire name; Unknown gives no value.
    EXPECT_EQ(tessivar_gamma::types::query_value(ParentEntityType::PerpsAsset), "PerpsAsset");
    EXPECT_EQ(tessivar_gamma::types::query_value(ParentEntityType::Unknown), std::nullopt);
}

}  // namespace
