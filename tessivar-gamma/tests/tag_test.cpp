/*
 * Checks that Tag and RelatedTag records are read from the fixtures and written back with every
 * key. It also checks the error text for missing, mistyped and repeated members, and that the
 * array form must match the member count exactly.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures.hpp"
#include "tessivar_gamma/types/tag.hpp"
#include "tessivar_testing/records.hpp"

namespace {

using namespace test_support;
using tessivar_gamma::types::RelatedTag;
using tessivar_gamma::types::Tag;

TEST(TagRecord, ReadsBothFormsAndWritesEveryKey) {
    // The second tag carries only id, slug and label; its other eight members are written as null.
    EXPECT_EQ(round_trip<std::vector<Tag>>(fixtures::kTags),
              R"([{"createdAt":"2023-10-24T16:32:29.506Z","createdBy":1,"forceHide":false,)"
              R"("forceShow":true,"id":"2","isCarousel":false,"label":"Economy",)"
              R"("publishedAt":"2023-10-24 16:32:29.48+00","slug":"economy",)"
              R"("updatedAt":"2025-02-11T18:22:10.041Z","updatedBy":16},)"
              R"({"createdAt":null,"createdBy":null,"forceHide":null,"forceShow":null,)"
              R"("id":"100","isCarousel":null,"label":"Fed Rates","publishedAt":null,)"
              R"("slug":"fed-rates","updatedAt":null,"updatedBy":null}])");
}

TEST(TagRecord, Rules) {
    struct Row {
        std::string text;
        std::string outcome;
    };
    // The tag id is a string while createdBy is u64. A key in another letter case is ignored, and
    // an array of 12 elements fails past its 11th, as does a comma after it.
    const Row rows[] = {
        {R"({"id":"1","slug":"s"})", "missing field `label`"},
        {R"({"label":"l"})", "missing field `id`"},
        {R"({"id":1,"slug":"s","label":"l"})", "invalid type: integer `1`, expected a string"},
        {R"({"id":"1","slug":"s","label":"l","createdBy":-1})",
         "invalid value: integer `-1`, expected u64"},
        {R"({"id":"1","slug":"s","label":"l","createdBy":"1"})",
         "invalid type: string \"1\", expected u64"},
        {R"({"id":"1","slug":"s","label":"l","createdBy":null,"Label":5})", "read"},
        {R"({"id":"1","slug":"s","label":"l","label":"l"})", "duplicate field `label`"},
        {R"(["1","s","l",null,null,null,null,null,null,null])",
         "invalid length 10, expected struct Tag with 11 elements"},
        {R"(["1","s","l",null,null,null,null,null,null,null,null,null])", "trailing characters"},
        {R"(["1","s","l",null,null,null,null,null,null,null,null,])", "trailing comma"},
    };
    for (const auto& row : rows) EXPECT_EQ(read_message<Tag>(row.text), row.outcome) << row.text;
    // A list of tags must be a JSON array, even if the object would make a valid tag.
    EXPECT_EQ(read_message<std::vector<Tag>>(R"({"id":"1"})"),
              "invalid type: map, expected a sequence");
}

TEST(RelatedTagRecord, OnlyTheIdIsNeededInEitherForm) {
    // Only id is required, and the array form needs exactly 4 elements.
    EXPECT_EQ(round_trip<std::vector<RelatedTag>>(fixtures::kRelatedTags),
              R"([{"id":"2041","rank":-3,"relatedTagID":100,"tagID":2},)"
              R"({"id":"2042","rank":null,"relatedTagID":null,"tagID":2},)"
              R"({"id":"2043","rank":null,"relatedTagID":null,"tagID":null}])");
    EXPECT_EQ(read_message<RelatedTag>("[]"),
              "invalid length 0, expected struct RelatedTag with 4 elements");
    // The id must be text even when numeric.
    EXPECT_EQ(read_message<RelatedTag>(R"({"id":7})"),
              "invalid type: integer `7`, expected a string");
    EXPECT_EQ(read_message<RelatedTag>(R"(["1",null,null,null,null])"), "trailing characters");
    // An empty list round-trips as an empty list.
    EXPECT_EQ(round_trip<std::vector<RelatedTag>>("[]"), "[]");
}

}  // namespace
