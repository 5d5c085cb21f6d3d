/*
 * Checks the v2 combo-position records: a position holds legs, each leg holds a market, and each
 * market holds an event. Each level is fed to the codec both as an object and as a positional
 * array in alphabetical key order, including arrays nested inside objects and the reverse. Both
 * forms must write back the same key-ordered text. Optional members, whether missing or null, come
 * out as null, and required members and lists refuse null. A failure at any depth fails the
 * enclosing record or list. A separate test shows that the list reader leaves the following input
 * unread.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tessivar_data/v2/types/wallet.hpp"
#include "v2_record_support.hpp"

namespace {

using tessivar_data::v2::types::wallet::ComboLeg;
using tessivar_data::v2::types::wallet::ComboLegEvent;
using tessivar_data::v2::types::wallet::ComboLegMarket;
using tessivar_data::v2::types::wallet::ComboPosition;
using Legs = std::vector<ComboLeg>;
using namespace v2_test;

// Four text members, all required; "event without image" below depends on that.
const Members kEvent = {
    {"event_id", R"("9")"},
    {"event_image", R"("e.png")"},
    {"event_slug", R"("rain")"},
    {"event_title", R"("Rain")"},
};
const std::string kEventWritten =
    R"({"event_id":"9","event_image":"e.png","event_slug":"rain","event_title":"Rain"})";

// A market with every optional member given.
const Members kMarket = {
    {"category", R"("Weather")"},
    {"end_date", R"("2025-06-01T00:00:00Z")"},
    {"event", object(kEvent)},
    {"group_item_title", R"("Paris")"},
    {"icon_url", R"("https://img/i.png")"},
    {"image_url", R"("https://img/m.png")"},
    {"line", "3"},
    {"market_id", R"("512")"},
    {"outcome", R"("No")"},
    {"outcomes", R"(["Yes", "No"])"},
    {"question", R"("Will it rain in Paris?")"},
    {"slug", R"("rain-paris")"},
    {"sports_market_type", R"("totals")"},
    {"subcategory", R"("Rain")"},
    {"tags", R"(["weather", "europe"])"},
    {"title", R"("Rain in Paris")"},
};
// The integer `line` 3 is written back as 3.0. `outcomes` and `tags` come out as arrays of
// strings.
const std::string kMarketWritten =
    R"({"category":"Weather","end_date":"2025-06-01T00:00:00Z","event":)" + kEventWritten +
    R"(,"group_item_title":"Paris","icon_url":"https://img/i.png",)"
    R"("image_url":"https://img/m.png","line":3.0,"market_id":"512","outcome":"No",)"
    R"("outcomes":["Yes","No"],"question":"Will it rain in Paris?","slug":"rain-paris",)"
    R"("sports_market_type":"totals","subcategory":"Rain","tags":["weather","europe"],)"
    R"("title":"Rain in Paris"})";

// The same market without its five optional members.
const Members kBareMarket = without(
    without(without(without(without(kMarket, "group_item_title"), "line"), "outcomes"), "question"),
    "sports_market_type");
// The five members left out of `kBareMarket` are written back as null under their own keys.
const std::string kBareMarketWritten =
    R"({"category":"Weather","end_date":"2025-06-01T00:00:00Z","event":)" + kEventWritten +
    R"(,"group_item_title":null,"icon_url":"https://img/i.png",)"
    R"("image_url":"https://img/m.png","line":null,"market_id":"512","outcome":"No",)"
    R"("outcomes":null,"question":null,"slug":"rain-paris","sports_market_type":null,)"
    R"("subcategory":"Rain","tags":["weather","europe"],"title":"Rain in Paris"})";

// The same again with those five given as null, as the array form must.
const Members kNulledMarket = with(
    with(with(with(with(kMarket, "group_item_title", "null"), "line", "null"), "outcomes", "null"),
         "question", "null"),
    "sports_market_type", "null");

// Nine members, and the market is the bare one, so `kLegWritten` carries its nulls.
const Members kLeg = {
    {"leg_condition_id", R"("0xc1")"},
    {"leg_current_price", "0.42"},
    {"leg_index", "0"},
    {"leg_outcome_index", "1"},
    {"leg_outcome_label", R"("No")"},
    {"leg_position_id", R"("77")"},
    {"leg_resolved_at", R"("2025-06-02T10:00:00Z")"},
    {"leg_status", R"("WON")"},
    {"market", object(kBareMarket)},
};
// The leg's written timestamp differs from the market's `end_date`. That is what lets `replaced`
// target the leg's own `leg_resolved_at` by its text.
const std::string kLegWritten =
    R"({"leg_condition_id":"0xc1","leg_current_price":0.42,"leg_index":0,)"
    R"("leg_outcome_index":1,"leg_outcome_label":"No","leg_position_id":"77",)"
    R"("leg_resolved_at":"2025-06-02T10:00:00Z","leg_status":"WON","market":)" +
    kBareMarketWritten + "}";

// Twenty-two members. `resolved_at` is given as null, and the two `_micros` fields are counts that
// must be written back as integers.
const Members kComboPosition = {
    {"combo_condition_id", R"("0xcc01")"},
    {"combo_position_id", R"("cp-1")"},
    {"current_size", "10"},
    {"entry_avg_price_usdc", "0.25"},
    {"entry_cost_usdc", "2.5"},
    {"entry_fees_usdc", "0.01"},
    {"first_entry_at", R"("2025-05-01T12:00:00Z")"},
    {"first_entry_at_micros", "1746100800000000"},
    {"gross_entry_cost_usdc", "2.51"},
    {"legs", "[" + object(kLeg) + "]"},
    {"legs_pending", "1"},
    {"legs_resolved", "1"},
    {"legs_total", "2"},
    {"outcome_index", "0"},
    {"outcome_label", R"("Yes")"},
    {"proxy_wallet", R"("0xabc")"},
    {"realized_payout_usdc", "0"},
    {"redeemable", "false"},
    {"resolved_at", "null"},
    {"status", R"("PARTIAL")"},
    {"updated_at", R"("2025-06-02T10:00:00Z")"},
    {"updated_at_micros", "1748858400000000"},
};
// The count members stay integers, while the money members come out as floats: 10 becomes 10.0 and
// 0 becomes 0.0.
const std::string kComboPositionWritten =
    R"({"combo_condition_id":"0xcc01","combo_position_id":"cp-1","current_size":10.0,)"
    R"("entry_avg_price_usdc":0.25,"entry_cost_usdc":2.5,"entry_fees_usdc":0.01,)"
    R"("first_entry_at":"2025-05-01T12:00:00Z","first_entry_at_micros":1746100800000000,)"
    R"("gross_entry_cost_usdc":2.51,"legs":[)" +
    kLegWritten +
    R"(],"legs_pending":1,"legs_resolved":1,"legs_total":2,"outcome_index":0,)"
    R"("outcome_label":"Yes","proxy_wallet":"0xabc","realized_payout_usdc":0.0,)"
    R"("redeemable":false,"resolved_at":null,"status":"PARTIAL",)"
    R"("updated_at":"2025-06-02T10:00:00Z","updated_at_micros":1748858400000000})";

// Replaces only the first occurrence of `old`. If `old` is absent, `find` yields npos and
// `std::string::replace` throws `std::out_of_range`.
std::string replaced(std::string text, std::string_view old, std::string_view now) {
    text.replace(text.find(old), old.size(), now);
    return text;
}

TEST(V2ComboLegMarket, OptionalMembersListsAndEvent) {
    // Unnamed members and a key that differs only by case ("Title") are skipped without error. A
    // JSON string whose text looks like an array is still refused for `outcomes`. `tags` is
    // required and not optional, so null and missing both fail. A required member that is missing
    // is reported by the first absent key, so category is named before title.
    run({
        {"every member", &message<ComboLegMarket>, object(kMarket), kMarketWritten},
        {"optional members absent", &message<ComboLegMarket>, object(kBareMarket),
         kBareMarketWritten},
        {"array of 16 with nulls", &message<ComboLegMarket>, array(kNulledMarket),
         kBareMarketWritten},
        {"event in array form", &message<ComboLegMarket>,
         object(with(kMarket, "event", array(kEvent))), kMarketWritten},
        {"empty tags", &message<ComboLegMarket>, object(with(kMarket, "tags", "[]")),
         replaced(kMarketWritten, R"(["weather","europe"])", "[]")},
        {"unnamed member and another case", &message<ComboLegMarket>,
         object(also(also(kMarket, "volume", R"({"x": [1]})"), "Title", R"("x")")), kMarketWritten},
        {"tags null", &message<ComboLegMarket>, object(with(kMarket, "tags", "null")),
         "invalid type: null, expected a sequence"},
        {"tags missing", &message<ComboLegMarket>, object(without(kMarket, "tags")),
         "missing field `tags`"},
        {"outcomes as the text of an array", &message<ComboLegMarket>,
         object(with(kMarket, "outcomes", R"("[\"Yes\",\"No\"]")")),
         R"(invalid type: string "[\"Yes\",\"No\"]", expected a sequence)"},
        {"tag that is no string", &message<ComboLegMarket>, object(with(kMarket, "tags", "[1]")),
         "invalid type: integer `1`, expected a string"},
        {"line as text", &message<ComboLegMarket>, object(with(kMarket, "line", R"("3")")),
         "invalid type: string \"3\", expected f64"},
        {"event missing", &message<ComboLegMarket>, object(without(kMarket, "event")),
         "missing field `event`"},
        {"event null", &message<ComboLegMarket>, object(with(kMarket, "event", "null")),
         "invalid type: null, expected struct ComboLegEvent"},
        {"event without image", &message<ComboLegMarket>,
         object(with(kMarket, "event", object(without(kEvent, "event_image")))),
         "missing field `event_image`"},
        {"Title instead of title", &message<ComboLegMarket>,
         object(also(without(kMarket, "title"), "Title", R"("x")")), "missing field `title`"},
        {"category and title missing", &message<ComboLegMarket>,
         object(without(without(kMarket, "title"), "category")), "missing field `category`"},
        {"slug twice", &message<ComboLegMarket>, object(also(kMarket, "slug", R"("again")")),
         "duplicate field `slug`"},
        {"array of 15", &message<ComboLegMarket>, array(first(kMarket, 15)),
         "invalid length 15, expected struct ComboLegMarket with 16 elements"},
        {"event array of 3", &message<ComboLegMarket>,
         object(with(kMarket, "event", array(first(kEvent, 3)))),
         "invalid length 3, expected struct ComboLegEvent with 4 elements"},
    });
}

TEST(V2ComboLeg, ListReaderTakesBothFormsInOrder) {
    // `kLegWritten` has this timestamp only once, in `leg_resolved_at`, so the first match is the
    // right one.
    const auto resolved_none = with(kLeg, "leg_resolved_at", "null");
    const auto written_none = replaced(kLegWritten, R"("2025-06-02T10:00:00Z")", "null");
    // A leg list may mix object and array elements. A market nested in array form inside a leg
    // array must still give the same written text. `leg_outcome_index` accepts -1, `leg_status`
    // accepts any text including "", and `leg_index` is limited to i32.
    run({
        {"both forms", &message<Legs>, "[" + object(kLeg) + "," + array(kLeg) + "]",
         "[" + kLegWritten + "," + kLegWritten + "]"},
        {"market in array form inside a leg array", &message<Legs>,
         "[" + array(with(kLeg, "market", array(kNulledMarket))) + "]", "[" + kLegWritten + "]"},
        {"resolved at null", &message<Legs>, "[" + object(resolved_none) + "]",
         "[" + written_none + "]"},
        {"resolved at absent", &message<Legs>, "[" + object(without(kLeg, "leg_resolved_at")) + "]",
         "[" + written_none + "]"},
        {"negative leg outcome index", &message<Legs>,
         "[" + object(with(kLeg, "leg_outcome_index", "-1")) + "]",
         "[" + replaced(kLegWritten, R"("leg_outcome_index":1)", R"("leg_outcome_index":-1)") +
             "]"},
        {"any status text", &message<Legs>, "[" + object(with(kLeg, "leg_status", R"("")")) + "]",
         "[" + replaced(kLegWritten, R"("leg_status":"WON")", R"("leg_status":"")") + "]"},
        {"empty", &message<Legs>, "[]", "[]"},
        {"null", &message<Legs>, "null", "invalid type: null, expected a sequence"},
        {"object", &message<Legs>, "{}", "invalid type: map, expected a sequence"},
        {"element neither object nor array", &message<Legs>, R"(["x"])",
         "invalid type: string \"x\", expected struct ComboLeg"},
        {"leg array of 8", &message<Legs>, "[" + array(first(kLeg, 8)) + "]",
         "invalid length 8, expected struct ComboLeg with 9 elements"},
        {"failure inside the market fails the list", &message<Legs>,
         "[" + object(kLeg) + "," +
             object(with(kLeg, "market", object(with(kBareMarket, "tags", "null")))) + "]",
         "invalid type: null, expected a sequence"},
        {"leg index beyond i32", &message<Legs>,
         "[" + object(with(kLeg, "leg_index", "2147483648")) + "]",
         "invalid value: integer `2147483648`, expected i32"},
    });
}

TEST(V2ComboLeg, ListReaderConsumesExactlyOneValue) {
    // A caller reading its own record goes on right after the list.
    const std::string text = "[" + object(kLeg) + "] , 7";
    tessivar_core::json::Reader r(text);
    Legs legs;
    // Reads through the codec directly rather than as a whole document, so the trailing text is
    // not reported as an error.
    ASSERT_TRUE(tessivar_core::json::Codec<Legs>::read(r, legs)) << r.error().to_string();
    ASSERT_EQ(legs.size(), 1u);
    EXPECT_EQ(legs[0].market.event.event_slug, "rain");
    // The next character the reader reports is the comma, so nothing past the list's closing
    // bracket was consumed.
    EXPECT_EQ(r.peek(), ',');
}

TEST(V2ComboPosition, ReadsBothFormsAndRefusesBadRows) {
    using Rows = std::vector<ComboPosition>;
    // Replacing the leg list's written text with "[]" gives the expected output for an empty
    // `legs` list.
    const auto no_legs_written = replaced(kComboPositionWritten, "[" + kLegWritten + "]", "[]");
    // `resolved_at` is already null in the written text, so only `first_entry_at_micros` needs
    // replacing for the "optionals absent" case.
    const auto optionals_none =
        replaced(kComboPositionWritten, R"("first_entry_at_micros":1746100800000000)",
                 R"("first_entry_at_micros":null)");
    // With `legs` and `status` both missing, `legs` is named, because it sorts first.
    // `outcome_index` is u32 and refuses -1. `legs_total` is i32 and refuses one below its
    // minimum. A bad leg nested in a row fails the whole row list with the leg's own length
    // message.
    run({
        {"object", &message<ComboPosition>, object(kComboPosition), kComboPositionWritten},
        {"array of 22 whose legs are objects", &message<ComboPosition>, array(kComboPosition),
         kComboPositionWritten},
        {"object whose legs are arrays", &message<ComboPosition>,
         object(with(kComboPosition, "legs", "[" + array(kLeg) + "]")), kComboPositionWritten},
        {"rows", &message<Rows>, "[" + object(kComboPosition) + "," + array(kComboPosition) + "]",
         "[" + kComboPositionWritten + "," + kComboPositionWritten + "]"},
        {"no legs", &message<ComboPosition>, object(with(kComboPosition, "legs", "[]")),
         no_legs_written},
        {"optionals absent", &message<ComboPosition>,
         object(without(without(kComboPosition, "first_entry_at_micros"), "resolved_at")),
         optionals_none},
        {"resolved at given", &message<ComboPosition>,
         object(with(kComboPosition, "resolved_at", R"("2025-06-03")")),
         replaced(kComboPositionWritten, R"("resolved_at":null)", R"("resolved_at":"2025-06-03")")},
        {"status any text", &message<ComboPosition>,
         object(with(kComboPosition, "status", R"("whatever")")),
         replaced(kComboPositionWritten, R"("status":"PARTIAL")", R"("status":"whatever")")},
        {"legs null", &message<ComboPosition>, object(with(kComboPosition, "legs", "null")),
         "invalid type: null, expected a sequence"},
        {"legs absent", &message<ComboPosition>, object(without(kComboPosition, "legs")),
         "missing field `legs`"},
        {"legs and status absent", &message<ComboPosition>,
         object(without(without(kComboPosition, "status"), "legs")), "missing field `legs`"},
        {"Status instead of status", &message<ComboPosition>,
         object(also(without(kComboPosition, "status"), "Status", R"("OPEN")")),
         "missing field `status`"},
        {"updated at micros absent", &message<ComboPosition>,
         object(without(kComboPosition, "updated_at_micros")), "missing field `updated_at_micros`"},
        {"negative outcome index", &message<ComboPosition>,
         object(with(kComboPosition, "outcome_index", "-1")),
         "invalid value: integer `-1`, expected u32"},
        {"legs total beyond i32", &message<ComboPosition>,
         object(with(kComboPosition, "legs_total", "-2147483649")),
         "invalid value: integer `-2147483649`, expected i32"},
        {"number as text", &message<ComboPosition>,
         object(with(kComboPosition, "current_size", R"("10")")),
         "invalid type: string \"10\", expected f64"},
        {"id twice", &message<ComboPosition>,
         object(also(kComboPosition, "combo_position_id", R"("cp-1")")),
         "duplicate field `combo_position_id`"},
        {"array of 21", &message<ComboPosition>, array(first(kComboPosition, 21)),
         "invalid length 21, expected struct ComboPosition with 22 elements"},
        {"a number", &message<ComboPosition>, "5",
         "invalid type: integer `5`, expected struct ComboPosition"},
        {"rows null", &message<Rows>, "null", "invalid type: null, expected a sequence"},
        {"bad leg fails the row list", &message<Rows>,
         "[" + object(with(kComboPosition, "legs", "[" + array(first(kLeg, 8)) + "]")) + "]",
         "invalid length 8, expected struct ComboLeg with 9 elements"},
    });
}

}  // namespace
