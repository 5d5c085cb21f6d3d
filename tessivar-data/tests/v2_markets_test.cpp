/*
 * Checks that the market records (holders of an outcome token, price points, open interest, live
 * volume and resolutions) read from both the object form and the positional array form. Each is
 * written back as one object with its members in key order. Each case pairs a reader with an input
 * and an expected text: the written record on success, or the reader's error message on failure.
 * Members that no record names are dropped. Integers in float members come back with a fractional
 * part. Absent optional members come back as null.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tessivar_data/v2/types/markets.hpp"
#include "v2_record_support.hpp"

namespace {

using namespace v2_test;
using namespace tessivar_data::v2::types::markets;

// One outcome token with two holders: the first with the profit-and-loss figures, the
// second with only the members that are always there. Rows carry members that no record
// names, as the exchange's answers do.
constexpr auto kMetaHolder = R"({
  "token_id": "71321045679252212594626385532706912750332728571942532289631379312455583992563",
  "holders": [
    {
      "proxy_wallet": "0x3b5c7e9a1d2f4b6c8e0a2c4e6f8a0b2d4f6a8c0e",
      "bio": "macro, rates, weather", "pseudonym": "Brisk-Lantern", "amount": 125000.5,
      "display_username_public": true, "outcome_index": 0, "name": "brisk",
      "profile_image": "https://img.example.invalid/brisk.png",
      "profile_image_optimized": "https://img.example.invalid/brisk-s.png", "verified": true,
      "token_id": "71321045679252212594626385532706912750332728571942532289631379312455583992563",
      "avg_price": 0.42, "current_price": 0.57, "current_value": 71250.285,
      "entry_cost_usdc": 52500.21, "realized_pnl": 0, "total_pnl": 18750.075,
      "unrealized_pnl": 18750.075, "badges": {"streaks": [3, {"best": 9}]}
    },
    {
      "proxy_wallet": "0x9e8d7c6b5a4f3e2d1c0b9a8f7e6d5c4b3a2f1e0d", "bio": "",
      "pseudonym": "Quiet-Harbor", "amount": 4200, "display_username_public": false,
      "outcome_index": 4294967295, "name": "", "profile_image": "", "profile_image_optimized": "",
      "verified": false, "avg_price": null,
      "token_id": "71321045679252212594626385532706912750332728571942532289631379312455583992563"
    }
  ],
  "market": "0x5f2c9e"
})";
// The same token in the array form, its holders in the array form too.
constexpr auto kMetaHolderArray = R"([[
  [125000.5, 0.42, "macro, rates, weather", 0.57, 71250.285, true, 52500.21, "brisk", 0,
   "https://img.example.invalid/brisk.png", "https://img.example.invalid/brisk-s.png",
   "0x3b5c7e9a1d2f4b6c8e0a2c4e6f8a0b2d4f6a8c0e", "Brisk-Lantern", 0,
   "71321045679252212594626385532706912750332728571942532289631379312455583992563",
   18750.075, 18750.075, true],
  [4200, null, "", null, null, false, null, "", 4294967295, "", "",
   "0x9e8d7c6b5a4f3e2d1c0b9a8f7e6d5c4b3a2f1e0d", "Quiet-Harbor", null,
   "71321045679252212594626385532706912750332728571942532289631379312455583992563",
   null, null, false]
], "71321045679252212594626385532706912750332728571942532289631379312455583992563"])";
// Written form of both holder inputs. Keys are sorted and unnamed members such as market and
// badges are dropped. Amount 4200 is written as 4200.0 and realized_pnl 0 as 0.0. The second
// holder's absent figures are written as null. outcome_index 4294967295, the largest u32, passes
// through unchanged, and the long token_id stays a string.
constexpr auto kMetaHolderWritten =
    R"({"holders":[{"amount":125000.5,"avg_price":0.42,"bio":"macro, rates, weather",)"
    R"("current_price":0.57,"current_value":71250.285,"display_username_public":true,)"
    R"("entry_cost_usdc":52500.21,"name":"brisk","outcome_index":0,)"
    R"("profile_image":"https://img.example.invalid/brisk.png",)"
    R"("profile_image_optimized":"https://img.example.invalid/brisk-s.png",)"
    R"("proxy_wallet":"0x3b5c7e9a1d2f4b6c8e0a2c4e6f8a0b2d4f6a8c0e","pseudonym":"Brisk-Lantern",)"
    R"("realized_pnl":0.0,)"
    R"("token_id":"71321045679252212594626385532706912750332728571942532289631379312455583992563",)"
    R"("total_pnl":18750.075,"unrealized_pnl":18750.075,"verified":true},)"
    R"({"amount":4200.0,"avg_price":null,"bio":"","current_price":null,"current_value":null,)"
    R"("display_username_public":false,"entry_cost_usdc":null,"name":"",)"
    R"("outcome_index":4294967295,"profile_image":"","profile_image_optimized":"",)"
    R"("proxy_wallet":"0x9e8d7c6b5a4f3e2d1c0b9a8f7e6d5c4b3a2f1e0d","pseudonym":"Quiet-Harbor",)"
    R"("realized_pnl":null,)"
    R"("token_id":"71321045679252212594626385532706912750332728571942532289631379312455583992563",)"
    R"("total_pnl":null,"unrealized_pnl":null,"verified":false}],)"
    R"("token_id":"71321045679252212594626385532706912750332728571942532289631379312455583992563"})";

// Three points: a plain object, one carrying an extra t member that is ignored beside timestamp,
// and one in the array form. The array's elements run price, resolution_seconds, timestamp, the
// same order as the written keys.
constexpr auto kPricePoints = R"([
  {"timestamp": 1749772800, "price": 0.535, "resolution_seconds": 3600},
  {"t": 1749776400, "timestamp": 1749776400, "price": 1, "resolution_seconds": 3600},
  [0.5, 3600, 1749780000]
])";
// Price 1 comes back as 1.0 while the timestamps and resolution_seconds stay integers.
constexpr auto kPricePointsWritten =
    R"([{"price":0.535,"resolution_seconds":3600,"timestamp":1749772800},)"
    R"({"price":1.0,"resolution_seconds":3600,"timestamp":1749776400},)"
    R"({"price":0.5,"resolution_seconds":3600,"timestamp":1749780000}])";

// Without a market filter the exchange answers one row for itself, read like any other.
constexpr auto kOpenInterest = R"([
  {"condition_id": "GLOBAL", "value": 412337781.42},
  ["0x5f2c9e0d8b7a", 93000]
])";
// The array row reads condition_id then value, and its 93000 is written as 93000.0.
constexpr auto kOpenInterestWritten = R"([{"condition_id":"GLOBAL","value":412337781.42},)"
                                      R"({"condition_id":"0x5f2c9e0d8b7a","value":93000.0}])";

// event_id is not a member of the record and is dropped. The conditions list mixes an object row
// and an array row.
constexpr auto kLiveVolume = R"({
  "taker_volume_total": 1532.5, "event_id": 90210,
  "conditions": [
    {"condition_id": "0x5f2c9e0d8b7a", "taker_volume": 1032.5},
    ["0x0c4f1ad1e2a9", 500]
  ]
})";
// Array form of the same record: conditions first, then taker_volume_total, following key order.
constexpr auto kLiveVolumeArray = R"([[{"condition_id": "0x5f2c9e0d8b7a", "taker_volume": 1032.5},)"
                                  R"(["0x0c4f1ad1e2a9", 500]], 1532.5])";
// Both live volume inputs write to this text: the array row's 500 becomes 500.0 and event_id is
// gone.
constexpr auto kLiveVolumeWritten =
    R"({"conditions":[{"condition_id":"0x5f2c9e0d8b7a","taker_volume":1032.5},)"
    R"({"condition_id":"0x0c4f1ad1e2a9","taker_volume":500.0}],"taker_volume_total":1532.5})";

// Full resolution in the object form. price and proposed_price are decimal strings, not numbers.
// disputes is unknown to the record and is dropped.
constexpr auto kResolution = R"({
  "condition_id": "0x5f2c9e0d8b7a6f5e4d3c2b1a0f9e8d7c6b5a4f3e2d1c0b9a8f7e6d5c4b3a2f1e",
  "question_id": "0x0c4f1ad1e2a9f3b8", "status": "resolved", "market_type": "binary",
  "price": "1000000000000000000", "proposed_price": "1000000000000000000",
  "reproposed_price": null, "payouts": [1, 0],
  "reporter": "0x6A9D222616C90FcA5754cd1333cFD9b7fb6a4F74",
  "resolution_source": "https://www.example.invalid/fomc",
  "resolved_at": "2025-06-18T18:04:11Z", "resolved_block": 72519044,
  "last_update_timestamp": "1750269851", "log_index": "214",
  "transaction_hash": "0x8f1e2d3c4b5a69788796a5b4c3d2e1f0a9b8c7d6e5f4a3b2c1d0e9f8a7b6c5d4",
  "was_disputed": true, "was_arbitrated": false, "extended_review": false,
  "new_version_q": true, "disputes": [{"round": 1, "by": ["0x1"]}]
})";
// The same resolution as 19 positional elements in key order, from condition_id to was_disputed.
// The null in twelfth place is reproposed_price.
constexpr auto kResolutionArray =
    R"(["0x5f2c9e0d8b7a6f5e4d3c2b1a0f9e8d7c6b5a4f3e2d1c0b9a8f7e6d5c4b3a2f1e", false,
        "1750269851", "214", "binary", true, [1, 0], "1000000000000000000",
        "1000000000000000000", "0x0c4f1ad1e2a9f3b8", "0x6A9D222616C90FcA5754cd1333cFD9b7fb6a4F74",
        null, "https://www.example.invalid/fomc", "2025-06-18T18:04:11Z", 72519044, "resolved",
        "0x8f1e2d3c4b5a69788796a5b4c3d2e1f0a9b8c7d6e5f4a3b2c1d0e9f8a7b6c5d4", false, true])";
// payouts and resolved_block are written as integers. The string members, including the long
// price, are written back as the same text.
constexpr auto kResolutionWritten =
    R"({"condition_id":"0x5f2c9e0d8b7a6f5e4d3c2b1a0f9e8d7c6b5a4f3e2d1c0b9a8f7e6d5c4b3a2f1e",)"
    R"("extended_review":false,"last_update_timestamp":"1750269851","log_index":"214",)"
    R"("market_type":"binary","new_version_q":true,"payouts":[1,0],)"
    R"("price":"1000000000000000000","proposed_price":"1000000000000000000",)"
    R"("question_id":"0x0c4f1ad1e2a9f3b8","reporter":"0x6A9D222616C90FcA5754cd1333cFD9b7fb6a4F74",)"
    R"("reproposed_price":null,"resolution_source":"https://www.example.invalid/fomc",)"
    R"("resolved_at":"2025-06-18T18:04:11Z","resolved_block":72519044,"status":"resolved",)"
    R"("transaction_hash":"0x8f1e2d3c4b5a69788796a5b4c3d2e1f0a9b8c7d6e5f4a3b2c1d0e9f8a7b6c5d4",)"
    R"("was_arbitrated":false,"was_disputed":true})";

// A resolution with only its seven required members: the twelve others come back null.
constexpr auto kBareResolution =
    R"({"extended_review":false,"last_update_timestamp":"","log_index":"0","new_version_q":false,)"
    R"("status":"proposed","transaction_hash":"0x1","was_disputed":false})";
// All twelve optional members come back null. was_arbitrated is one of the optional ones, while
// was_disputed is required.
constexpr auto kBareResolutionWritten =
    R"({"condition_id":null,"extended_review":false,"last_update_timestamp":"","log_index":"0",)"
    R"("market_type":null,"new_version_q":false,"payouts":null,"price":null,)"
    R"("proposed_price":null,"question_id":null,"reporter":null,"reproposed_price":null,)"
    R"("resolution_source":null,"resolved_at":null,"resolved_block":null,"status":"proposed",)"
    R"("transaction_hash":"0x1","was_arbitrated":null,"was_disputed":false})";

// A holder with its required members; `extra` is spliced in before the closing brace.
std::string holder(std::string_view extra = "") {
    // The eleven required members in key order. The seven profit and loss figures are left out so
    // each test can add them through extra, which must begin with a comma.
    return std::string(R"({"amount":1,"bio":"","display_username_public":true,"name":"",)"
                       R"("outcome_index":1,"profile_image":"","profile_image_optimized":"",)"
                       R"("proxy_wallet":"0x1","pseudonym":"p","token_id":"t","verified":false)") +
           std::string(extra) + "}";
}

// Object and array inputs for the same record share one expected string, which shows that both
// forms land in the same fields. The empty cases check that an empty holders list, an empty
// conditions list and empty top-level arrays write back rather than fail.
TEST(V2MarketRecords, ReadBothFormsAndWriteEveryMemberInKeyOrder) {
    // The two-element array cases rely on MetaHolder's array form being holders then token_id. The
    // reversed order fails in ReaderFailures.
    run({
        {"holders object", &message<MetaHolder>, kMetaHolder, kMetaHolderWritten},
        {"holders array", &message<MetaHolder>, kMetaHolderArray, kMetaHolderWritten},
        {"no holders", &message<MetaHolder>, R"({"holders":[],"token_id":"t"})",
         R"({"holders":[],"token_id":"t"})"},
        {"holders come first in the array form", &message<MetaHolder>, R"([[],"t"])",
         R"({"holders":[],"token_id":"t"})"},
        {"price points", &message<std::vector<PricePoint>>, kPricePoints, kPricePointsWritten},
        {"open interest", &message<std::vector<OpenInterest>>, kOpenInterest, kOpenInterestWritten},
        {"live volume object", &message<LiveVolume>, kLiveVolume, kLiveVolumeWritten},
        {"live volume array", &message<LiveVolume>, kLiveVolumeArray, kLiveVolumeWritten},
        {"live volume empty", &message<LiveVolume>, R"({"conditions":[],"taker_volume_total":0})",
         R"({"conditions":[],"taker_volume_total":0.0})"},
        {"resolution object", &message<Resolution>, kResolution, kResolutionWritten},
        {"resolution array", &message<Resolution>, kResolutionArray, kResolutionWritten},
        {"bare resolution", &message<Resolution>, kBareResolution, kBareResolutionWritten},
        {"empty pages", &message<std::vector<MetaHolder>>, "[]", "[]"},
        {"empty price history", &message<std::vector<PricePoint>>, "[]", "[]"},
        {"empty resolutions", &message<std::vector<Resolution>>, "[]", "[]"},
    });
}

// Each row expects the reader's error text, and reading stops at the first problem met. A wrong
// member type is reported even where required members are also missing. Of several missing
// members, the first in key order is named: bio before name, extended_review before status.
TEST(V2MarketRecords, ReaderFailures) {
    // Seventeen of the holder's eighteen positional elements, lacking the final verified, inside a
    // one-holder MetaHolder array.
    const std::string short_holder = R"([[[1,null,"",null,null,true,null,"",1,"","","w","p",)"
                                     R"(null,"t",null,null]],"t"])";
    // outcome_index rejects -1 and 4294967296 as outside u32, while 4294967295 reads in the first
    // test. In the array form an optional member still needs its element, so an 18-element
    // resolution fails on length. Duplicate keys fail even when both values agree.
    run({
        {"holders missing", &message<MetaHolder>, R"({"token_id":"t"})", "missing field `holders`"},
        {"holders null", &message<MetaHolder>, R"({"holders":null,"token_id":"t"})",
         "invalid type: null, expected a sequence"},
        {"token and holders swapped", &message<MetaHolder>, R"(["t",[]])",
         "invalid type: string \"t\", expected a sequence"},
        {"trailing comma", &message<MetaHolder>, R"([[],"t",])", "trailing comma"},
        {"token_id twice", &message<MetaHolder>, R"({"token_id":"a","holders":[],"token_id":"a"})",
         "duplicate field `token_id`"},
        {"holder lacking bio and name", &message<Holder>, R"({"amount":1})", "missing field `bio`"},
        {"short holder", &message<MetaHolder>, short_holder,
         "invalid length 17, expected struct Holder with 18 elements"},
        {"holder that is a number", &message<MetaHolder>, R"({"holders":[7]})",
         "invalid type: integer `7`, expected struct Holder"},
        {"price point timestamp fraction", &message<PricePoint>,
         R"({"price":1,"resolution_seconds":60,"timestamp":1.5})",
         "invalid type: floating point `1.5`, expected i64"},
        {"price point without timestamp", &message<PricePoint>,
         R"({"price":1,"resolution_seconds":60})", "missing field `timestamp`"},
        {"price point of two values", &message<PricePoint>, "[1,60]",
         "invalid length 2, expected struct PricePoint with 3 elements"},
        {"price as text", &message<PricePoint>, R"({"price":"0.5"})",
         "invalid type: string \"0.5\", expected f64"},
        {"open interest short", &message<OpenInterest>, R"(["GLOBAL"])",
         "invalid length 1, expected struct OpenInterest with 2 elements"},
        {"conditions null", &message<LiveVolume>, R"({"conditions":null,"taker_volume_total":0})",
         "invalid type: null, expected a sequence"},
        {"live volume null", &message<LiveVolume>, "null",
         "invalid type: null, expected struct LiveVolume"},
        {"short condition volume", &message<LiveVolume>, R"({"conditions":[["c"]]})",
         "invalid length 1, expected struct ConditionVolume with 2 elements"},
        {"resolution lacking extended_review and status", &message<Resolution>,
         R"({"log_index":"1"})", "missing field `extended_review`"},
        {"log_index as number", &message<Resolution>, R"({"log_index":5})",
         "invalid type: integer `5`, expected a string"},
        {"price as number", &message<Resolution>, R"({"price":0.5})",
         "invalid type: floating point `0.5`, expected a string"},
        {"payout null", &message<Resolution>, R"({"payouts":[1,null]})",
         "invalid type: null, expected i64"},
        {"payouts as text", &message<Resolution>, R"({"payouts":"[1,0]"})",
         "invalid type: string \"[1,0]\", expected a sequence"},
        {"resolved_block fraction", &message<Resolution>, R"({"resolved_block":1.5})",
         "invalid type: floating point `1.5`, expected i64"},
        {"resolution optionals still need elements", &message<Resolution>,
         R"([null,false,"","0",null,false,null,null,null,null,null,null,null,null,null,"s","h",null])",
         "invalid length 18, expected struct Resolution with 19 elements"},
        {"resolution row that is text", &message<std::vector<Resolution>>, R"(["r"])",
         "invalid type: string \"r\", expected struct Resolution"},
        {"page data that is an object", &message<std::vector<MetaHolder>>, kMetaHolder,
         "invalid type: map, expected a sequence"},
        // The outcome index and the figures of a holder.
        {"outcome_index -1", &message<Holder>, R"({"outcome_index":-1})",
         "invalid value: integer `-1`, expected u32"},
        {"outcome_index above u32", &message<Holder>, R"({"outcome_index":4294967296})",
         "invalid value: integer `4294967296`, expected u32"},
        {"outcome_index fraction", &message<Holder>, R"({"outcome_index":1.5})",
         "invalid type: floating point `1.5`, expected u32"},
        {"outcome_index as text", &message<Holder>, R"({"outcome_index":"1"})",
         "invalid type: string \"1\", expected u32"},
        {"outcome_index null in the array form", &message<Holder>,
         R"([1,null,"",null,null,true,null,"",null])", "invalid type: null, expected u32"},
        {"float beyond f64", &message<Holder>, R"({"total_pnl":1e400})", "number out of range"},
        {"amount null", &message<Holder>, R"({"amount":null})", "invalid type: null, expected f64"},
    });
}

// The seven figures of a holder come only when the profit and loss was asked for: missing
// and null read alike and both are written back as null under their keys.
TEST(V2MarketRecords, HolderFiguresAreOptional) {
    // What a holder with no figures writes: all seven figures null under their keys, and amount 1
    // as 1.0.
    const std::string bare =
        R"({"amount":1.0,"avg_price":null,"bio":"","current_price":null,"current_value":null,)"
        R"("display_username_public":true,"entry_cost_usdc":null,"name":"","outcome_index":1,)"
        R"("profile_image":"","profile_image_optimized":"","proxy_wallet":"0x1","pseudonym":"p",)"
        R"("realized_pnl":null,"token_id":"t","total_pnl":null,"unrealized_pnl":null,)"
        R"("verified":false})";
    // Figures absent from the input.
    EXPECT_EQ(message<Holder>(holder()), bare);
    // Figures given as null read the same as absent ones.
    EXPECT_EQ(message<Holder>(holder(R"(,"avg_price":null,"total_pnl":null)")), bare);
    // A repeated key fails even when its first value is null.
    EXPECT_EQ(message<Holder>(holder(R"(,"avg_price":null,"avg_price":0.5)")),
              "duplicate field `avg_price`");
}

}  // namespace
