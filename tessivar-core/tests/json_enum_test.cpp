/*
 * Tests enumerations read from and written to JSON through enum_wire tables. Each known case has
 * one wire text, any other string reads as the catch-all, and a one-member object names the case
 * by its key. Side keeps the default wording for non-strings, while Parent, built with
 * OtherValue::InvalidType, reports them as type errors against a variant identifier. Kind keeps
 * unknown text instead of folding it, and Row checks all three as record members, including the
 * array form.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tessivar_core/json/read.hpp"

namespace tessivar_core::json::test {

enum class Side { Buy, Sell, Unknown };
enum class Parent { Event, Series, Unknown };

// Keeps the text it was read from when it is none of the known ones.
struct Kind {
    // Trade is the default, so a Row whose kind is absent writes "TRADE".
    enum Case { Trade, Other } kind = Trade;
    std::string other;

    // Only the exact text TRADE is the known case; "trade" is kept in other and written back as it
    // came.
    static Kind from_str(std::string_view s) {
        if (s == "TRADE") return {Trade, {}};
        return {Other, std::string(s)};
    }
    // The view points into other, so it lives only as long as this Kind does.
    std::string_view as_str() const {
        return kind == Trade ? std::string_view("TRADE") : std::string_view(other);
    }
};

struct Row {
    Side side = Side::Buy;
    std::optional<Parent> parent;
    Kind kind;
};

}  // namespace tessivar_core::json::test

namespace tessivar_core::json {
using namespace test;

template <>
inline constexpr auto enum_wire<Side> = wire_names<Side>({{Side::Buy, "BUY"}, {Side::Sell, "SELL"}},
                                                         Side::Unknown, "UNKNOWN");
// With OtherValue::InvalidType, a number, boolean or list fails as an invalid type rather than
// with "expected value", as the second test shows.
template <>
inline constexpr auto enum_wire<Parent> = wire_names<Parent>({{Parent::Event, "Event"},
                                                              {Parent::Series, "Series"}},
                                                             Parent::Unknown, "Unknown",
                                                             OtherValue::InvalidType);
// Only kind is defaulted; without side the read fails with a missing field.
template <>
inline constexpr auto record_fields<Row> = fields("Row", field("side", &Row::side),
                                                  field("parent", &Row::parent),
                                                  field("kind", &Row::kind, defaulted));

namespace {

template <class T>
std::string outcome(std::string_view text) {
    auto r = from_str<T>(text);
    // Success and failure both come out as one string, so each case compares against a single
    // expectation.
    return r ? to_string(to_value(*r)) : r.error().to_string();
}

struct Case {
    std::string_view text;
    std::string_view expected;
};

// Columns count the bytes read on the line: in {"SELL":1} the refused 1 is the ninth byte, hence
// column 9.
TEST(JsonEnum, WireTextsAndTheCatchAll) {
    const Case cases[] = {
        {R"("BUY")", R"("BUY")"},
        {R"("SELL")", R"("SELL")"},
        // Any other text, whatever its case, is the catch-all and keeps nothing of it.
        {R"("buy")", R"("UNKNOWN")"},
        {R"("")", R"("UNKNOWN")"},
        {R"("UNKNOWN")", R"("UNKNOWN")"},
        {R"("\u0042UY")", R"("BUY")"},
        // The one-member form names the case by its key.
        {R"({"SELL":null})", R"("SELL")"},
        {R"( { "SELL" : null } )", R"("SELL")"},
        {R"({"other":null})", R"("UNKNOWN")"},
        {R"({"SELL":1})", "invalid type: integer `1`, expected unit at line 1 column 9"},
        {R"({"SELL":null,"BUY":null})", "expected value at line 1 column 12"},
        {R"({"SELL":null)", "EOF while parsing an object at line 1 column 12"},
        {R"({1:null})",
         "invalid type: integer `1`, expected variant identifier at line 1 column 2"},
        {R"({})", "expected value at line 1 column 2"},
        // Other values are not an enumeration at all.
        {"null", "expected value at line 1 column 1"},
        {"1", "expected value at line 1 column 1"},
        {"[]", "expected value at line 1 column 1"},
        {"", "EOF while parsing a value at line 1 column 0"},
    };
    for (const auto& c : cases) EXPECT_EQ(outcome<Side>(c.text), c.expected) << c.text;

    EXPECT_EQ(wire_name(Side::Sell), "SELL");
    EXPECT_EQ(wire_name(Side::Unknown), "UNKNOWN");
    EXPECT_EQ(from_wire<Side>("SELL"), Side::Sell);
    // Wire names are matched case-sensitively, so "Sell" falls to the catch-all.
    EXPECT_EQ(from_wire<Side>("Sell"), Side::Unknown);
}

TEST(JsonEnum, TypeErrorsCanNameTheVariantIdentifier) {
    const Case cases[] = {
        {R"("Series")", R"("Series")"},
        {R"("event")", R"("Unknown")"},
        {R"({"Series":null})", R"("Series")"},
        {"5", "invalid type: integer `5`, expected variant identifier at line 1 column 1"},
        {"true", "invalid type: boolean `true`, expected variant identifier at line 1 column 4"},
        {"[1]", "invalid type: sequence, expected variant identifier at line 1 column 0"},
    };
    for (const auto& c : cases) EXPECT_EQ(outcome<Parent>(c.text), c.expected) << c.text;
}

// Written keys come out in byte order. The array form ["SELL",{"Series":null}] fills side and
// parent by position, while kind takes its default.
TEST(JsonEnum, InsideRecords) {
    const Case cases[] = {
        {R"({"side":"SELL","parent":null,"kind":"trade"})",
         R"({"kind":"trade","parent":null,"side":"SELL"})"},
        {R"({"side":"x","kind":"TRADE","parent":"Event"})",
         R"({"kind":"TRADE","parent":"Event","side":"UNKNOWN"})"},
        {R"({"side":"BUY","parent":null})", R"({"kind":"TRADE","parent":null,"side":"BUY"})"},
        // A text kept as it came is read from a string only.
        {R"({"side":"BUY","parent":null,"kind":1})",
         "invalid type: integer `1`, expected a string at line 1 column 36"},
        {R"({"side":null,"parent":null})", "expected value at line 1 column 9"},
        {R"({"parent":null})", "missing field `side` at line 1 column 15"},
        {R"(["SELL",{"Series":null}])", R"({"kind":"TRADE","parent":"Series","side":"SELL"})"},
    };
    for (const auto& c : cases) EXPECT_EQ(outcome<Row>(c.text), c.expected) << c.text;
}

}  // namespace
}  // namespace tessivar_core::json
