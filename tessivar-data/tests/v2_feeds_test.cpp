/*
 * Checks the three v2 feed records, Activity, Trade and ComboActivity, end to end. Each is read
 * from its object or its array form and written back as an object with members in key order.
 * Fixtures are Members, lists of key and raw JSON value pairs kept in key order. The support
 * helpers reshape them (with, without, first) and render them as object or array text. Each case
 * given to run is a name, a reader message<T>, an input text and the expected written JSON or
 * error text. Expectations come from the *Written constants, with rewritten changing one member at
 * a time.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tessivar_data/v2/types/feeds.hpp"
#include "v2_record_support.hpp"

namespace {

using namespace tessivar_data::v2::types::feeds;
using tessivar_data::v2::types::common::ActivitySideCase;
using tessivar_data::v2::types::common::ActivityTypeCase;
using tessivar_data::v2::types::common::TradeSideCase;
using namespace v2_test;
namespace json = tessivar_core::json;

// One activity row as the exchange sends it, member by member in key order.
const Members kActivity = {
    {"bio", R"("Rates and weather.")"},
    {"condition_id", R"("0x5f2c9e0d8b7a6f5e")"},
    {"event_slug", R"("fed-decision-in-june")"},
    {"icon", R"("https://img.example.invalid/fed.png")"},
    {"is_combo", "false"},
    {"name", R"("brisk")"},
    {"outcome", R"("Yes")"},
    {"outcome_index", "0"},
    {"price", "0.535"},
    {"profile_image", R"("https://img.example.invalid/brisk.png")"},
    {"profile_image_optimized", R"("")"},
    {"proxy_wallet", R"("0x3b5c7e9a1d2f4b6c8e0a2c4e6f8a0b2d4f6a8c0e")"},
    {"pseudonym", R"("Brisk-Lantern")"},
    {"side", R"("BUY")"},
    {"size", "5"},
    {"slug", R"("will-the-fed-cut-rates-in-june")"},
    {"timestamp", "1749772800"},
    {"title", R"("Will the Fed cut rates in June?")"},
    {"token_id", R"("71321045679252212594")"},
    {"transaction_hash", R"("0x8f1e2d3c4b5a6978")"},
    {"type", R"("TRADE")"},
    {"usdc_size", "2.675"},
};
constexpr std::string_view kActivityWritten =
    R"({"bio":"Rates and weather.","condition_id":"0x5f2c9e0d8b7a6f5e",)"
    R"("event_slug":"fed-decision-in-june","icon":"https://img.example.invalid/fed.png",)"
    R"("is_combo":false,"name":"brisk","outcome":"Yes","outcome_index":0,"price":0.535,)"
    R"("profile_image":"https://img.example.invalid/brisk.png","profile_image_optimized":"",)"
    R"("proxy_wallet":"0x3b5c7e9a1d2f4b6c8e0a2c4e6f8a0b2d4f6a8c0e","pseudonym":"Brisk-Lantern",)"
    R"("side":"BUY","size":5.0,"slug":"will-the-fed-cut-rates-in-june","timestamp":1749772800,)"
    R"("title":"Will the Fed cut rates in June?","token_id":"71321045679252212594",)"
    R"("transaction_hash":"0x8f1e2d3c4b5a6978","type":"TRADE","usdc_size":2.675})";

// A trade: the activity row less "is_combo", "type" and "usdc_size".
const Members kTrade = without(
    without(without(with(kActivity, "side", R"("SELL")"), "is_combo"), "type"), "usdc_size");
// Trade keeps the other 19 members. "side" is set to "SELL", so its output differs from the
// activity's in that member as well as in the three that are dropped.
constexpr std::string_view kTradeWritten =
    R"({"bio":"Rates and weather.","condition_id":"0x5f2c9e0d8b7a6f5e",)"
    R"("event_slug":"fed-decision-in-june","icon":"https://img.example.invalid/fed.png",)"
    R"("name":"brisk","outcome":"Yes","outcome_index":0,"price":0.535,)"
    R"("profile_image":"https://img.example.invalid/brisk.png","profile_image_optimized":"",)"
    R"("proxy_wallet":"0x3b5c7e9a1d2f4b6c8e0a2c4e6f8a0b2d4f6a8c0e","pseudonym":"Brisk-Lantern",)"
    R"("side":"SELL","size":5.0,"slug":"will-the-fed-cut-rates-in-june","timestamp":1749772800,)"
    R"("title":"Will the Fed cut rates in June?","token_id":"71321045679252212594",)"
    R"("transaction_hash":"0x8f1e2d3c4b5a6978"})";

// A combo leg in the array form, and written back.
constexpr std::string_view kLeg =
    R"(["0xc1", 0.42, 0, 1, "No", "77", null, "OPEN",
        ["Weather", "2025-06-01T00:00:00Z", ["9", "e.png", "rain", "Rain"], null,
         "https://img.example.invalid/i.png", "https://img.example.invalid/m.png", null, "512",
         "No", ["Yes", "No"], "Rain tomorrow?", "rain-tomorrow", null, "Rain", ["weather"],
         "Rain tomorrow?"]])";
// The leg is read from nested arrays: nine values for the leg, sixteen for its market and four for
// the event inside that. It is written as nested objects, each keyed in order. Nulls stay null and
// "leg_current_price" keeps 0.42.
constexpr std::string_view kLegWritten =
    R"({"leg_condition_id":"0xc1","leg_current_price":0.42,"leg_index":0,)"
    R"("leg_outcome_index":1,"leg_outcome_label":"No","leg_position_id":"77",)"
    R"("leg_resolved_at":null,"leg_status":"OPEN","market":{"category":"Weather",)"
    R"("end_date":"2025-06-01T00:00:00Z","event":{"event_id":"9","event_image":"e.png",)"
    R"("event_slug":"rain","event_title":"Rain"},"group_item_title":null,)"
    R"("icon_url":"https://img.example.invalid/i.png",)"
    R"("image_url":"https://img.example.invalid/m.png","line":null,"market_id":"512",)"
    R"("outcome":"No","outcomes":["Yes","No"],"question":"Rain tomorrow?",)"
    R"("slug":"rain-tomorrow","sports_market_type":null,"subcategory":"Rain",)"
    R"("tags":["weather"],"title":"Rain tomorrow?"}})";

// ComboActivity has eleven members. "legs" holds two copies of kLeg, so its array form nests
// arrays three levels deep, and its "type" is free text rather than a known case.
const Members kComboActivity = {
    {"amount_usdc", "12"},
    {"block_number", "72519044"},
    {"combo_condition_id", R"("0xcc01")"},
    {"combo_position_id", R"("cp_4411")"},
    {"id", R"("evt_90013")"},
    {"legs", "[" + std::string(kLeg) + ", " + std::string(kLeg) + "]"},
    {"payout_usdc", "null"},
    {"proxy_wallet", R"("0x3b5c7e9a1d2f4b6c8e0a2c4e6f8a0b2d4f6a8c0e")"},
    {"timestamp", "1749772800"},
    {"transaction_hash", R"("0x8f1e2d3c4b5a6978")"},
    {"type", R"("combo_opened")"},
};
// "amount_usdc" sent as 12 comes back as 12.0. The two legs are joined by a bare comma, since the
// writer adds no spaces, while the input joins them with ", ".
const std::string kComboActivityWritten =
    R"({"amount_usdc":12.0,"block_number":72519044,"combo_condition_id":"0xcc01",)"
    R"("combo_position_id":"cp_4411","id":"evt_90013","legs":[)" +
    std::string(kLegWritten) + "," + std::string(kLegWritten) +
    R"(],"payout_usdc":null,"proxy_wallet":"0x3b5c7e9a1d2f4b6c8e0a2c4e6f8a0b2d4f6a8c0e",)"
    R"("timestamp":1749772800,"transaction_hash":"0x8f1e2d3c4b5a6978","type":"combo_opened"})";

// A member that no record names, holding an object with an array inside.
constexpr std::string_view kStray = R"({"tiers": ["gold", {"since": [2024]}]})";

// `written` with the member `"key":from` changed to `"key":to`.
std::string rewritten(std::string_view written, std::string_view key, std::string_view from,
                      std::string_view to) {
    std::string text(written);
    // The pattern includes the closing quote and the colon, so key "outcome" never matches
    // "outcome_index" or "leg_outcome_label". Only the first match is replaced.
    const std::string was = '"' + std::string(key) + "\":" + std::string(from);
    const auto at = text.find(was);
    // A missing pattern fails the test here and returns the text unchanged, so the comparison that
    // follows also shows the difference.
    EXPECT_NE(at, std::string::npos) << was;
    if (at == std::string::npos) return text;
    return text.replace(at, was.size(), '"' + std::string(key) + "\":" + std::string(to));
}

TEST(V2FeedRecords, ReadBothFormsAndWriteEveryMemberInKeyOrder) {
    const std::string activity(kActivityWritten);
    const std::string trade(kTradeWritten);
    // Unknown members are skipped whatever they hold: the nested "badges" value, a "type" on a
    // trade and a "status" on a combo event all leave the output unchanged. Object and array rows
    // may be mixed in one list, and an empty list reads as an empty list for every record.
    run({
        {"activity object", &message<Activity>, object(kActivity), activity},
        {"activity array", &message<Activity>, array(kActivity), activity},
        {"activity with a stray member", &message<Activity>,
         object(with(kActivity, "badges", std::string(kStray))), activity},
        {"trade object", &message<Trade>, object(kTrade), trade},
        {"trade array", &message<Trade>, array(kTrade), trade},
        {"trade with an extra type", &message<Trade>, object(with(kTrade, "type", R"("TRADE")")),
         trade},
        {"combo activity object", &message<ComboActivity>, object(kComboActivity),
         kComboActivityWritten},
        {"combo activity array", &message<ComboActivity>, array(kComboActivity),
         kComboActivityWritten},
        {"combo activity with a stray status", &message<ComboActivity>,
         object(with(kComboActivity, "status", R"("OPEN")")), kComboActivityWritten},
        {"activity list", &message<std::vector<Activity>>,
         "[" + object(kActivity) + ", " + array(kActivity) + "]",
         "[" + activity + "," + activity + "]"},
        {"empty activity page", &message<std::vector<Activity>>, "[]", "[]"},
        {"empty trade page", &message<std::vector<Trade>>, "[]", "[]"},
        {"empty combo page", &message<std::vector<ComboActivity>>, "[]", "[]"},
    });
}

// Activity failures show that a required member missing from the object is named even when other
// members are also missing. Keys match by exact case, so "Price" is skipped as unknown, yet an
// escaped letter in a key is decoded before matching, so it reads as "price" and the full record
// comes back. A fraction in an integer field is a type error, and -1 in a u32 is a value error.
TEST(V2FeedRecords, ReaderFailures) {
    // An array one element short is a length error naming the full count, 21 of 22 or 18 of 19,
    // while one element too long is reported as trailing characters. An empty combo event names
    // "block_number" although "amount_usdc" sorts before it, because the amounts may be absent. A
    // single bad leg fails its event and with it the whole list, so a page is read all or nothing.
    run({
        {"activity names bio before type", &message<Activity>,
         object(without(without(kActivity, "bio"), "type")), "missing field `bio`"},
        {"activity lacking usdc_size", &message<Activity>, object(without(kActivity, "usdc_size")),
         "missing field `usdc_size`"},
        {"keys match by case", &message<Activity>,
         object(with(without(kActivity, "price"), "Price", "0.5")), "missing field `price`"},
        {"escaped key letter", &message<Activity>,
         object(with(without(kActivity, "price"), "pr\\u0069ce", "0.535")),
         std::string(kActivityWritten)},
        {"bio null", &message<Activity>, object(with(kActivity, "bio", "null")),
         "invalid type: null, expected a string"},
        {"price null", &message<Activity>, object(with(kActivity, "price", "null")),
         "invalid type: null, expected f64"},
        {"price as text", &message<Activity>, object(with(kActivity, "price", R"("0.5")")),
         "invalid type: string \"0.5\", expected f64"},
        {"type as number", &message<Activity>, object(with(kActivity, "type", "1")),
         "invalid type: integer `1`, expected a string"},
        {"outcome_index -1", &message<Activity>, object(with(kActivity, "outcome_index", "-1")),
         "invalid value: integer `-1`, expected u32"},
        {"outcome_index fraction", &message<Activity>,
         object(with(kActivity, "outcome_index", "1.5")),
         "invalid type: floating point `1.5`, expected u32"},
        {"timestamp fraction", &message<Activity>, object(with(kActivity, "timestamp", "1.5")),
         "invalid type: floating point `1.5`, expected i64"},
        {"short activity array", &message<Activity>, array(first(kActivity, 21)),
         "invalid length 21, expected struct Activity with 22 elements"},
        {"long activity array", &message<Activity>, array(with(kActivity, "extra", "0")),
         "trailing characters"},
        {"activity row that is text", &message<std::vector<Activity>>, R"(["row"])",
         "invalid type: string \"row\", expected struct Activity"},
        {"activity data that is an object", &message<std::vector<Activity>>, object(kActivity),
         "invalid type: map, expected a sequence"},

        {"empty trade", &message<Trade>, "{}", "missing field `bio`"},
        {"trade lacking side and title", &message<Trade>,
         object(without(without(kTrade, "side"), "title")), "missing field `side`"},
        {"trade lacking transaction_hash", &message<Trade>,
         object(without(kTrade, "transaction_hash")), "missing field `transaction_hash`"},
        {"trade side null", &message<Trade>, object(with(kTrade, "side", "null")),
         "invalid type: null, expected a string"},
        {"trade outcome_index -1", &message<Trade>, object(with(kTrade, "outcome_index", "-1")),
         "invalid value: integer `-1`, expected u32"},
        {"short trade array", &message<Trade>, array(first(kTrade, 18)),
         "invalid length 18, expected struct Trade with 19 elements"},
        {"long trade array", &message<Trade>, array(with(kTrade, "extra", "0")),
         "trailing characters"},
        {"trade page data null", &message<std::vector<Trade>>, "null",
         "invalid type: null, expected a sequence"},
        {"second trade row is text", &message<std::vector<Trade>>,
         "[" + object(kTrade) + R"(, "row"])",
         "invalid type: string \"row\", expected struct Trade"},

        {"empty combo activity", &message<ComboActivity>, "{}", "missing field `block_number`"},
        {"combo lacking id and type", &message<ComboActivity>,
         object(without(without(kComboActivity, "id"), "type")), "missing field `id`"},
        {"combo lacking legs", &message<ComboActivity>, object(without(kComboActivity, "legs")),
         "missing field `legs`"},
        {"legs null", &message<ComboActivity>, object(with(kComboActivity, "legs", "null")),
         "invalid type: null, expected a sequence"},
        {"block_number null", &message<ComboActivity>,
         object(with(kComboActivity, "block_number", "null")), "invalid type: null, expected i64"},
        {"amount as text", &message<ComboActivity>,
         object(with(kComboActivity, "amount_usdc", R"("5")")),
         "invalid type: string \"5\", expected f64"},
        {"leg that is text", &message<ComboActivity>,
         object(with(kComboActivity, "legs", R"(["leg"])")),
         "invalid type: string \"leg\", expected struct ComboLeg"},
        {"short combo array", &message<ComboActivity>, array(first(kComboActivity, 10)),
         "invalid length 10, expected struct ComboActivity with 11 elements"},
        {"long combo array", &message<ComboActivity>, array(with(kComboActivity, "extra", "0")),
         "trailing characters"},
        {"a bad leg fails the whole page", &message<std::vector<ComboActivity>>,
         "[" + object(kComboActivity) + ", " +
             object(with(kComboActivity, "legs", R"([["0xc1"]])")) + "]",
         "invalid length 1, expected struct ComboLeg with 9 elements"},
    });
}

TEST(V2FeedRecords, DuplicateMembersAreRefusedBeforeTheirValue) {
    // Builds an object whose first member is `key` with `first`, followed by the fixture with
    // `key` set to `second`; substr(1) drops that object's opening brace so the two texts form one
    // object.
    const auto twice = [](const Members& members, std::string_view key, std::string_view first,
                          std::string_view second) {
        // The first value leads the object, the second stays in its place.
        return "{\"" + std::string(key) + "\": " + std::string(first) + ", " +
               object(with(members, key, std::string(second))).substr(1);
    };
    // A repeated key is refused as soon as it is read, whatever the values: equal numbers, null
    // then true, and two nulls all fail with "duplicate field".
    run({
        {"price twice, equal", &message<Activity>, twice(kActivity, "price", "0.535", "0.535"),
         "duplicate field `price`"},
        {"is_combo null then true", &message<Activity>,
         twice(kActivity, "is_combo", "null", "true"), "duplicate field `is_combo`"},
        {"side twice", &message<Trade>, twice(kTrade, "side", R"("BUY")", R"("BUY")"),
         "duplicate field `side`"},
        {"amount twice, both null", &message<ComboActivity>,
         twice(kComboActivity, "amount_usdc", "null", "null"), "duplicate field `amount_usdc`"},
    });
}

// Each text sent under `key`, in either form of the record, reads into the case given with
// it, and the record comes back with that member exactly as sent.
template <class R, class Member>
void expect_kept(const Members& fixture, std::string_view written, std::string_view key,
                 Member R::*member,
                 std::initializer_list<std::pair<std::string_view, typename Member::Case>> rows) {
    // `key` must be present in the fixture, since the find result is dereferenced unchecked.
    // sent_before is the raw JSON the fixture holds for it, which rewritten then looks for in
    // `written`; for "type" and "side" the fixture texts appear unchanged in the written
    // constants.
    const auto sent_before =
        std::ranges::find(fixture, key, &std::pair<std::string, std::string>::first)->second;
    for (const auto& [sent, kind] : rows) {
        const Members members = with(fixture, key, std::string(sent));
        // Each replacement is tried in both forms. The written result must equal `written` with
        // just this member changed to the text sent, byte for byte.
        for (const std::string& text : {object(members), array(members)}) {
            SCOPED_TRACE(text);
            const auto read = json::from_str<R>(text);
            // ASSERT returns from the whole helper on a failed read, since the member access below
            // needs a value.
            ASSERT_TRUE(read.has_value()) << read.error().to_string();
            // `.*member` picks the enumeration field from the read record, and its kind() is
            // compared with a value of that field's Member::Case type.
            EXPECT_EQ(((*read).*member).kind(), kind);
            EXPECT_EQ(json::to_string(json::to_value(*read)),
                      rewritten(written, key, sent_before, sent));
        }
    }
}

// A kind or side the reader does not know is kept as sent and written back unchanged.
TEST(V2FeedRecords, UnknownKindsAndSidesAreKeptAndWrittenBack) {
    using Type = ActivityTypeCase;
    // The empty text is Other for the activity type, Empty for the activity side in the next call,
    // and Other again for the trade side, so "" is checked for each field.
    expect_kept<Activity>(kActivity, kActivityWritten, "type", &Activity::type,
                          {{R"("trade")", Type::Other},
                           {R"("")", Type::Other},
                           {R"("STAKE")", Type::Other},
                           {R"("TAKER_REBATE")", Type::TakerRebate},
                           {R"("TIP")", Type::Tip}});
    using Side = ActivitySideCase;
    expect_kept<Activity>(kActivity, kActivityWritten, "side", &Activity::side,
                          {{R"("")", Side::Empty},
                           {R"("buy")", Side::Other},
                           {R"("IN")", Side::In},
                           {R"("OUT")", Side::Out},
                           {R"("SELL")", Side::Sell}});
    // Trade side knows only "BUY" and "SELL"; lower-case and empty texts are kept as Other and
    // written back as sent.
    expect_kept<Trade>(kTrade, kTradeWritten, "side", &Trade::side,
                       {{R"("buy")", TradeSideCase::Other},
                        {R"("")", TradeSideCase::Other},
                        {R"("BUY")", TradeSideCase::Buy}});
}

// "is_combo" has three states; the amounts of a combo event are absent when missing or null.
TEST(V2FeedRecords, OptionalMembersComeBackAsNull) {
    const std::string activity(kActivityWritten);
    // Only "amount_usdc" is changed, because "payout_usdc" is already null in the fixture; both
    // amount cases below therefore expect null for each amount.
    const std::string combo_null_amounts =
        rewritten(kComboActivityWritten, "amount_usdc", "12.0", "null");
    // "is_combo" reads as none when missing or null and is written as null, so false, true and
    // none all stay distinct on the way out. In the array form a null amount is likewise none.
    // "legs" may be empty, and the combo "type" keeps any text, even "".
    run({
        {"is_combo missing", &message<Activity>, object(without(kActivity, "is_combo")),
         rewritten(activity, "is_combo", "false", "null")},
        {"is_combo null", &message<Activity>, object(with(kActivity, "is_combo", "null")),
         rewritten(activity, "is_combo", "false", "null")},
        {"is_combo true", &message<Activity>, object(with(kActivity, "is_combo", "true")),
         rewritten(activity, "is_combo", "false", "true")},
        {"is_combo null in the array form", &message<Activity>,
         array(with(kActivity, "is_combo", "null")),
         rewritten(activity, "is_combo", "false", "null")},
        {"combo amounts missing", &message<ComboActivity>,
         object(without(without(kComboActivity, "amount_usdc"), "payout_usdc")),
         combo_null_amounts},
        {"combo amounts null in the array form", &message<ComboActivity>,
         array(with(kComboActivity, "amount_usdc", "null")), combo_null_amounts},
        {"combo payout given", &message<ComboActivity>,
         object(with(kComboActivity, "payout_usdc", "30.25")),
         rewritten(kComboActivityWritten, "payout_usdc", "null", "30.25")},
        {"combo without legs", &message<ComboActivity>, object(with(kComboActivity, "legs", "[]")),
         rewritten(kComboActivityWritten, "legs",
                   "[" + std::string(kLegWritten) + "," + std::string(kLegWritten) + "]", "[]")},
        {"any combo type text", &message<ComboActivity>,
         object(with(kComboActivity, "type", R"("")")),
         rewritten(kComboActivityWritten, "type", R"("combo_opened")", R"("")")},
    });
}

// Errors inside a list carry their place in the whole text: on the second text line, the number
// 1e400 ends at column 16 and is outside the f64 range.
TEST(V2FeedRecords, ErrorsCarryThePlaceWhereReadingStopped) {
    EXPECT_EQ(outcome<std::vector<Trade>>("[\n  {\"size\": 1e400}]"),
              "number out of range at line 2 column 16");
    // The second "bio" is reported at column 6 of the third text line, its closing quote, so the
    // duplicate is refused before its value 1 could cause a type error.
    EXPECT_EQ(outcome<std::vector<Activity>>("[\n{\"bio\": \"\",\n \"bio\": 1}]"),
              "duplicate field `bio` at line 3 column 6");
}

}  // namespace
