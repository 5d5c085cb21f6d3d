/*
 * Checks that a Position reads from either a JSON object or a 35-element array, writes back as a
 * compact object in key order, and refuses malformed input with the reader's message. Every case
 * starts from the kPosition fixture, reshaped by the v2_test helpers (object, array, with, also,
 * without, first). Each table row goes through message<T>, which yields either the written-back
 * JSON or the bare error. outcome<T> keeps the line and column of an error. A last test shows that
 * non-finite floats are written as null.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "tessivar_data/v2/types/wallet.hpp"
#include "v2_record_support.hpp"

namespace {

using tessivar_data::v2::types::common::PositionStatusCase;
using tessivar_data::v2::types::wallet::Position;
using namespace v2_test;

// One row of /v2/positions, members in declaration order.
const Members kPosition = {
    {"archived", "false"},
    {"avg_price", "0.52"},
    {"condition_id", R"("0x9a1c")"},
    {"current_price", "0.61"},
    {"current_size", "150"},
    {"current_value", "91.5"},
    {"end_date", R"("2025-11-04")"},
    {"entry_cost_usdc", "78"},
    {"entry_fees_usdc", "0.39"},
    {"event_id", R"("2231")"},
    {"event_slug", R"("election-2025")"},
    {"icon", R"("https://img/e.png")"},
    {"last_event_at", "1717171717"},
    {"mergeable", "false"},
    {"name", R"("whale")"},
    {"negative_risk", "true"},
    {"opposite_outcome", R"("No")"},
    {"opposite_token_id", R"("71321")"},
    {"outcome", R"("Yes")"},
    {"outcome_index", "0"},
    {"percent_pnl", "17.3"},
    {"percent_realized_pnl", "-2.5"},
    {"profile_image", R"("")"},
    {"proxy_wallet", R"("0xabc")"},
    {"realized_pnl", "-1.95"},
    {"redeemable", "false"},
    {"slug", R"("will-it-rain")"},
    {"status", R"("OPEN")"},
    {"title", R"("Will it rain?")"},
    {"token_id", R"("71320")"},
    {"total_cost_usdc", "78.39"},
    {"total_pnl", "11.55"},
    {"total_size", "150"},
    {"unrealized_pnl", "13.5"},
    {"verified", "true"},
};

// Written back: the same members in key order (already the declaration order), every
// float a floating-point number.
const std::string kPositionWritten =
    R"({"archived":false,"avg_price":0.52,"condition_id":"0x9a1c","current_price":0.61,)"
    R"("current_size":150.0,"current_value":91.5,"end_date":"2025-11-04",)"
    R"("entry_cost_usdc":78.0,"entry_fees_usdc":0.39,"event_id":"2231",)"
    R"("event_slug":"election-2025","icon":"https://img/e.png","last_event_at":1717171717,)"
    R"("mergeable":false,"name":"whale","negative_risk":true,"opposite_outcome":"No",)"
    R"("opposite_token_id":"71321","outcome":"Yes","outcome_index":0,"percent_pnl":17.3,)"
    R"("percent_realized_pnl":-2.5,"profile_image":"","proxy_wallet":"0xabc",)"
    R"("realized_pnl":-1.95,"redeemable":false,"slug":"will-it-rain","status":"OPEN",)"
    R"("title":"Will it rain?","token_id":"71320","total_cost_usdc":78.39,"total_pnl":11.55,)"
    R"("total_size":150.0,"unrealized_pnl":13.5,"verified":true})";

// Replaces only the first occurrence of key_value_old in kPositionWritten, so the old text must
// occur there exactly as written. If find returns npos, std::string::replace throws
// std::out_of_range.
std::string written_with(std::string_view key_value_old, std::string_view key_value_new) {
    std::string out = kPositionWritten;
    out.replace(out.find(key_value_old), key_value_old.size(), key_value_new);
    return out;
}

TEST(V2Position, ReadsBothFormsAndWritesBackInKeyOrder) {
    // Members the record does not name, with nested values, leave no trace.
    auto extra = also(kPosition, "extra", R"({"a": [1, [2, {"b": null}]], "c": "d"})");
    // A second member under the same unnamed key is also skipped. A repeated named field, by
    // contrast, fails as "status twice" below.
    extra = also(extra, "extra", R"("twice, as it is no field")");
    auto shuffled = kPosition;
    // Trades archived with verified, then current_price (index 3) with percent_pnl (index 20). The
    // written form stays in key order regardless.
    std::swap(shuffled.front(), shuffled.back());
    std::swap(shuffled[3], shuffled[20]);
    // Rows pair an input with what message<T> returns. A status outside the wire texts, or one in
    // lower case, is kept as text and written back unchanged. 4294967295 is the u32 maximum and
    // -9223372036854775808 the i64 minimum.
    run({
        {"object", &message<Position>, object(kPosition), kPositionWritten},
        {"members in another order", &message<Position>, object(shuffled), kPositionWritten},
        {"unnamed members", &message<Position>, object(extra), kPositionWritten},
        {"array of 35", &message<Position>, array(kPosition), kPositionWritten},
        {"status outside the wire texts", &message<Position>,
         object(with(kPosition, "status", R"("PENDING_SETTLEMENT")")),
         written_with(R"("status":"OPEN")", R"("status":"PENDING_SETTLEMENT")")},
        {"status of another case", &message<Position>,
         object(with(kPosition, "status", R"("open")")),
         written_with(R"("status":"OPEN")", R"("status":"open")")},
        {"largest outcome index", &message<Position>,
         object(with(kPosition, "outcome_index", "4294967295")),
         written_with(R"("outcome_index":0)", R"("outcome_index":4294967295)")},
        {"smallest last event", &message<Position>,
         object(with(kPosition, "last_event_at", "-9223372036854775808")),
         written_with("1717171717", "-9223372036854775808")},
        {"empty list", &message<std::vector<Position>>, "[]", "[]"},
        {"list of both forms", &message<std::vector<Position>>,
         "[" + object(kPosition) + "," + array(kPosition) + "]",
         "[" + kPositionWritten + "," + kPositionWritten + "]"},
    });
    // Only the exact wire text "OPEN" maps to PositionStatusCase::Open. The "open" row above keeps
    // its text as given.
    auto status = tessivar_core::json::from_str<Position>(object(kPosition));
    ASSERT_TRUE(status);
    EXPECT_EQ(status->status.kind(), PositionStatusCase::Open);
}

// The error for a missing field names the first absent one in declaration order. With title and
// icon both gone, icon is reported, and an empty object reports archived.
TEST(V2Position, RefusesWhatIsNotAPosition) {
    // Drops the last member, verified, so the array ends one element early.
    const auto array_of_34 = array(first(kPosition, 34));
    // The reader stops after the 35th element, so the extra one shows up as trailing characters
    // rather than as a length error.
    const auto array_of_36 = array(also(kPosition, "36th", "1"));
    run({
        {"icon null", &message<Position>, object(with(kPosition, "icon", "null")),
         "invalid type: null, expected a string"},
        {"negative outcome index", &message<Position>,
         object(with(kPosition, "outcome_index", "-1")),
         "invalid value: integer `-1`, expected u32"},
        {"outcome index above u32", &message<Position>,
         object(with(kPosition, "outcome_index", "4294967296")),
         "invalid value: integer `4294967296`, expected u32"},
        {"fractional outcome index", &message<Position>,
         object(with(kPosition, "outcome_index", "1.5")),
         "invalid type: floating point `1.5`, expected u32"},
        {"outcome index as text", &message<Position>,
         object(with(kPosition, "outcome_index", R"("1")")),
         "invalid type: string \"1\", expected u32"},
        {"whole float as integer", &message<Position>,
         object(with(kPosition, "last_event_at", "1.0")),
         "invalid type: floating point `1.0`, expected i64"},
        {"flag as text", &message<Position>, object(with(kPosition, "verified", R"("true")")),
         "invalid type: string \"true\", expected a boolean"},
        {"float as text", &message<Position>, object(with(kPosition, "avg_price", R"("0.5")")),
         "invalid type: string \"0.5\", expected f64"},
        {"float beyond f64", &message<Position>, object(with(kPosition, "avg_price", "1e400")),
         "number out of range"},
        {"status as number", &message<Position>, object(with(kPosition, "status", "3")),
         "invalid type: integer `3`, expected a string"},
        {"status twice", &message<Position>, object(also(kPosition, "status", R"("OPEN")")),
         "duplicate field `status`"},
        {"title and icon missing", &message<Position>,
         object(without(without(kPosition, "title"), "icon")), "missing field `icon`"},
        {"empty object", &message<Position>, "{}", "missing field `archived`"},
        {"array of 34", &message<Position>, array_of_34,
         "invalid length 34, expected struct Position with 35 elements"},
        {"array of 36", &message<Position>, array_of_36, "trailing characters"},
        {"empty array", &message<Position>, "[]",
         "invalid length 0, expected struct Position with 35 elements"},
        {"a string", &message<Position>, R"("x")",
         "invalid type: string \"x\", expected struct Position"},
        {"null", &message<Position>, "null", "invalid type: null, expected struct Position"},
        {"one bad row fails the list", &message<std::vector<Position>>,
         "[" + object(kPosition) + "," + object(with(kPosition, "icon", "null")) + "]",
         "invalid type: null, expected a string"},
        {"null list", &message<std::vector<Position>>, "null",
         "invalid type: null, expected a sequence"},
    });
}

TEST(V2Position, ErrorsCarryTheirPlace) {
    const std::string text = "{\n  \"archived\": false,\n  \"avg_price\": \"x\"\n}";
    EXPECT_EQ(outcome<Position>(text),
              "invalid type: string \"x\", expected f64 at line 3 column 18");
}

TEST(V2Position, NonFiniteFloatsAreWrittenAsNull) {
    // A default Position with two members made non-finite. The check counts 35 members, so those
    // members are still written, as null.
    Position p;
    p.avg_price = std::numeric_limits<double>::quiet_NaN();
    p.total_pnl = -std::numeric_limits<double>::infinity();
    const auto v = tessivar_core::json::to_value(p);
    EXPECT_TRUE(v.as_object().find("avg_price")->is_null());
    EXPECT_TRUE(v.as_object().find("total_pnl")->is_null());
    EXPECT_EQ(v.as_object().size(), 35u);
}

}  // namespace
