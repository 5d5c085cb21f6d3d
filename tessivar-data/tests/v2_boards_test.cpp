/*
 * Checks the v2 leaderboard and builder-board records. Each record is read from an object with an
 * extra member it does not name, and from an array whose elements follow the members' alphabetical
 * key order. Both forms must write back the same text, with every member in key order. A table of
 * failures fixes the reader's messages for missing, duplicate, mistyped and out-of-range members
 * and for arrays of the wrong length. Messages for list input carry a line and column.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "tessivar_data/v2/types/boards.hpp"
#include "v2_record_support.hpp"

namespace {

using namespace v2_test;
using namespace tessivar_data::v2::types::boards;

// Rows shaped like the exchange's answers, each with a member no record names.
constexpr auto kEntry = R"({
  "rank": 3, "user_id": "0x7c3db723f1d4d8cb9c550095203b686cb11e5c6b",
  "user_name": "harbor-owl", "x_username": "harborowl", "verified": true,
  "pnl": 1184220.5, "volume": 40213377, "profile_image": "https://img.example.invalid/owl.png",
  "badges": {"tiers": ["gold", {"since": 2024}]}
})";
// Eight elements in key order: pnl, profile_image, rank, user_id, user_name, verified, volume,
// x_username. The unnamed `badges` has no place here.
constexpr auto kEntryArray =
    R"([1184220.5, "https://img.example.invalid/owl.png", 3,
        "0x7c3db723f1d4d8cb9c550095203b686cb11e5c6b", "harbor-owl", true, 40213377, "harborowl"])";
// `volume` is a float, so the integer 40213377 is written back as 40213377.0. The nested `badges`
// member is dropped.
constexpr auto kEntryWritten =
    R"({"pnl":1184220.5,"profile_image":"https://img.example.invalid/owl.png","rank":3,)"
    R"("user_id":"0x7c3db723f1d4d8cb9c550095203b686cb11e5c6b","user_name":"harbor-owl",)"
    R"("verified":true,"volume":40213377.0,"x_username":"harborowl"})";

// `rank_volume` is given as null, one of the two optional ranks.
constexpr auto kUser = R"({
  "user_id": "0x2f1e9d6b0a4c8e7f3d5b1a9c0e8f7d6c5b4a3928", "user_name": "quiet-fox",
  "x_username": "", "verified": false, "pnl": -250.75, "volume": 9120.4,
  "rank_pnl": 48210, "rank_volume": null, "profile_image": ""
})";
// Nine elements; the null at index 3 is `rank_volume`, just after `rank_pnl`.
constexpr auto kUserArray =
    R"([-250.75, "", 48210, null, "0x2f1e9d6b0a4c8e7f3d5b1a9c0e8f7d6c5b4a3928", "quiet-fox",
        false, 9120.4, ""])";
// Empty strings and a negative pnl survive the round trip unchanged.
constexpr auto kUserWritten =
    R"({"pnl":-250.75,"profile_image":"","rank_pnl":48210,"rank_volume":null,)"
    R"("user_id":"0x2f1e9d6b0a4c8e7f3d5b1a9c0e8f7d6c5b4a3928","user_name":"quiet-fox",)"
    R"("verified":false,"volume":9120.4,"x_username":""})";

// Counts above the 32-bit range, as the builders' 64-bit counts allow.
constexpr auto kStanding = R"({
  "rank": 4294967296, "builder_code": "bld_51ac", "builder_name": "Relay Desk",
  "volume": 7, "active_users": 18446744073709551615, "verified": true,
  "profile_image": "https://img.example.invalid/relay.png", "links": [{"x": "relaydesk"}]
})";
// Seven elements: active_users, builder_code, builder_name, profile_image, rank, verified, volume.
// The unnamed `links` array has no element.
constexpr auto kStandingArray =
    R"([18446744073709551615, "bld_51ac", "Relay Desk", "https://img.example.invalid/relay.png",
        4294967296, true, 7])";
// The largest u64 is written back in full; `volume` 7 becomes 7.0.
constexpr auto kStandingWritten =
    R"({"active_users":18446744073709551615,"builder_code":"bld_51ac",)"
    R"("builder_name":"Relay Desk","profile_image":"https://img.example.invalid/relay.png",)"
    R"("rank":4294967296,"verified":true,"volume":7.0})";

// Like the standing, but with a `date` text and without `links`, for eight members.
constexpr auto kVolumePoint = R"({
  "date": "2025-06-02T00:00:00Z", "builder_code": "bld_51ac", "builder_name": "Relay Desk",
  "active_users": 312, "rank": 2, "volume": 88231.25, "verified": false, "profile_image": ""
})";
// The date sits fourth, after builder_name, because of key order.
constexpr auto kVolumePointArray =
    R"([312, "bld_51ac", "Relay Desk", "2025-06-02T00:00:00Z", "", 2, false, 88231.25])";
constexpr auto kVolumePointWritten =
    R"({"active_users":312,"builder_code":"bld_51ac","builder_name":"Relay Desk",)"
    R"("date":"2025-06-02T00:00:00Z","profile_image":"","rank":2,"verified":false,)"
    R"("volume":88231.25})";

// `event_id` is signed, so -5 is accepted. `final_value` is given as the integer 10.
constexpr auto kWinner = R"({
  "win_rank": 1, "user_id": "0x91aa", "user_name": "tidewater", "x_username": "tide",
  "condition_id": "0x5f2c9e", "event_id": -5, "event_slug": "nba-finals-2025",
  "event_title": "NBA Finals 2025", "position_id": "pos_7781", "kind": "single",
  "initial_value": 12000.5, "final_value": 10, "pnl": 87999.5,
  "resolved_at": 1749772800, "profile_image": "https://img.example.invalid/tide.png"
})";
// Fourteen elements, from condition_id to win_rank.
constexpr auto kWinnerArray =
    R"(["0x5f2c9e", -5, "nba-finals-2025", "NBA Finals 2025", 10, 12000.5, "single", 87999.5,
        "pos_7781", "https://img.example.invalid/tide.png", 1749772800, "0x91aa", "tidewater", 1])";
// `final_value` is written as 10.0, while `event_id` and `resolved_at` stay integers.
constexpr auto kWinnerWritten =
    R"({"condition_id":"0x5f2c9e","event_id":-5,"event_slug":"nba-finals-2025",)"
    R"("event_title":"NBA Finals 2025","final_value":10.0,"initial_value":12000.5,)"
    R"("kind":"single","pnl":87999.5,"position_id":"pos_7781",)"
    R"("profile_image":"https://img.example.invalid/tide.png","resolved_at":1749772800,)"
    R"("user_id":"0x91aa","user_name":"tidewater","win_rank":1})";

TEST(V2BoardRecords, ReadBothFormsAndWriteEveryMemberInKeyOrder) {
    // The two empty-list cases show that whitespace around and inside the brackets is accepted.
    run({
        {"entry object", &message<LeaderboardEntry>, kEntry, kEntryWritten},
        {"entry array", &message<LeaderboardEntry>, kEntryArray, kEntryWritten},
        {"user object", &message<LeaderboardUserEntry>, kUser, kUserWritten},
        {"user array", &message<LeaderboardUserEntry>, kUserArray, kUserWritten},
        {"standing object", &message<BuilderStanding>, kStanding, kStandingWritten},
        {"standing array", &message<BuilderStanding>, kStandingArray, kStandingWritten},
        {"volume object", &message<BuilderVolumePoint>, kVolumePoint, kVolumePointWritten},
        {"volume array", &message<BuilderVolumePoint>, kVolumePointArray, kVolumePointWritten},
        {"winner object", &message<BiggestWinner>, kWinner, kWinnerWritten},
        {"winner array", &message<BiggestWinner>, kWinnerArray, kWinnerWritten},
        {"empty board", &message<std::vector<LeaderboardEntry>>, "[]", "[]"},
        {"empty volume", &message<std::vector<BuilderVolumePoint>>, " [ ] ", "[]"},
    });
}

TEST(V2BoardRecords, ReaderFailures) {
    // A missing member is reported by the first absent key in alphabetical order, not by source
    // order. So "{}" names pnl, and the winner lacking both pnl and kind names kind. A repeated
    // key fails even with equal values or after a null. Keys match only by exact case. A u32 rank
    // refuses -1, 2^32 and fractions. An over-long array stops with "trailing characters" rather
    // than a length error.
    run({
        {"first missing in key order", &message<LeaderboardEntry>, "{}", "missing field `pnl`"},
        {"then the next", &message<LeaderboardEntry>, R"({"pnl":1})",
         "missing field `profile_image`"},
        {"standing names active_users first", &message<BuilderStanding>, "{}",
         "missing field `active_users`"},
        {"volume point names active_users first", &message<BuilderVolumePoint>, "{}",
         "missing field `active_users`"},
        {"winner lacking pnl and kind", &message<BiggestWinner>,
         R"({"condition_id":"c","event_id":1,"event_slug":"s","event_title":"t",)"
         R"("final_value":1,"initial_value":1,"position_id":"p","profile_image":"",)"
         R"("resolved_at":1,"user_id":"u","user_name":"n","win_rank":1})",
         "missing field `kind`"},
        {"keys match by case", &message<LeaderboardEntry>,
         R"({"pnl":1,"profile_image":"","rank":1,"user_id":"u","userName":"n",)"
         R"("verified":true,"volume":1,"x_username":""})",
         "missing field `user_name`"},
        {"duplicate with equal values", &message<LeaderboardEntry>, R"({"volume":1,"volume":1})",
         "duplicate field `volume`"},
        {"duplicate after null", &message<LeaderboardUserEntry>,
         R"({"rank_pnl":null,"rank_pnl":3})", "duplicate field `rank_pnl`"},
        {"null text", &message<LeaderboardEntry>, R"({"user_name":null})",
         "invalid type: null, expected a string"},
        {"rank -1", &message<LeaderboardEntry>, R"({"rank":-1})",
         "invalid value: integer `-1`, expected u32"},
        {"rank beyond u32", &message<LeaderboardEntry>, R"({"rank":4294967296})",
         "invalid value: integer `4294967296`, expected u32"},
        {"rank fraction", &message<LeaderboardEntry>, R"({"rank":2.5})",
         "invalid type: floating point `2.5`, expected u32"},
        {"verified as text", &message<LeaderboardEntry>, R"({"verified":"true"})",
         "invalid type: string \"true\", expected a boolean"},
        {"pnl as text", &message<LeaderboardUserEntry>, R"({"pnl":"3"})",
         "invalid type: string \"3\", expected f64"},
        {"u64 count -1", &message<BuilderStanding>, R"({"active_users":-1})",
         "invalid value: integer `-1`, expected u64"},
        {"u64 rank fraction", &message<BuilderVolumePoint>, R"({"rank":2.5})",
         "invalid type: floating point `2.5`, expected u64"},
        {"date as number", &message<BuilderVolumePoint>, R"({"date":20250602})",
         "invalid type: integer `20250602`, expected a string"},
        {"builder_name null", &message<BuilderStanding>, R"({"builder_name":null})",
         "invalid type: null, expected a string"},
        {"event_id beyond i32", &message<BiggestWinner>, R"({"event_id":2147483648})",
         "invalid value: integer `2147483648`, expected i32"},
        {"resolved_at fraction", &message<BiggestWinner>, R"({"resolved_at":1.5})",
         "invalid type: floating point `1.5`, expected i64"},
        {"win_rank -1", &message<BiggestWinner>, R"({"win_rank":-1})",
         "invalid value: integer `-1`, expected u32"},
        {"float beyond f64", &message<BiggestWinner>, R"({"pnl":1e400})", "number out of range"},
        {"short entry array", &message<LeaderboardEntry>, R"([1,"",1,"u","n",true,1])",
         "invalid length 7, expected struct LeaderboardEntry with 8 elements"},
        {"long entry array", &message<LeaderboardEntry>, R"([1,"",1,"u","n",true,1,"x",0])",
         "trailing characters"},
        {"short standing array", &message<BuilderStanding>, R"([1,"c","n","",1,true])",
         "invalid length 6, expected struct BuilderStanding with 7 elements"},
        {"long standing array", &message<BuilderStanding>, R"([1,"c","n","",1,true,1,2])",
         "trailing characters"},
        {"volume point without its date element", &message<BuilderVolumePoint>,
         R"([1,"c","n","d","",1,true])",
         "invalid length 7, expected struct BuilderVolumePoint with 8 elements"},
        {"user entry ranks need their elements", &message<LeaderboardUserEntry>, R"([1,"",null])",
         "invalid length 3, expected struct LeaderboardUserEntry with 9 elements"},
        {"short winner array", &message<BiggestWinner>,
         R"(["c",1,"s","t",1,1,"k",1,"p","",1,"u","n"])",
         "invalid length 13, expected struct BiggestWinner with 14 elements"},
        {"row that is a string", &message<std::vector<BiggestWinner>>, R"(["row"])",
         "invalid type: string \"row\", expected struct BiggestWinner"},
        {"row that is null", &message<std::vector<BuilderStanding>>, "[null]",
         "invalid type: null, expected struct BuilderStanding"},
        {"board data null", &message<std::vector<LeaderboardEntry>>, "null",
         "invalid type: null, expected a sequence"},
        {"board data object", &message<std::vector<LeaderboardEntry>>, kEntry,
         "invalid type: map, expected a sequence"},
    });
}

TEST(V2BoardRecords, ErrorsCarryThePlaceWhereReadingStopped) {
    EXPECT_EQ(outcome<std::vector<LeaderboardEntry>>("[\n  {\"pnl\": 1,\n   \"pnl\": 2}]"),
              "duplicate field `pnl` at line 3 column 8");
    EXPECT_EQ(outcome<std::vector<BuilderStanding>>(std::string("[") + kStanding + ", 5]"),
              "invalid type: integer `5`, expected struct BuilderStanding at line 5 column 4");
}

// A wallet's standing has two optional ranks: missing and null read alike and both come
// back as null under their keys; the optional reader of the one-wallet answer takes null
// as no entry.
TEST(V2BoardRecords, OneWalletStandingRanksAreOptional) {
    // A rank of 0 and the u32 top, 4294967295, are both accepted as present ranks. A bare null for
    // the optional record reads as no entry and writes back as null.
    run({
        {"ranks missing", &message<LeaderboardUserEntry>,
         R"({"pnl":0,"profile_image":"","user_id":"u","user_name":"n","verified":true,)"
         R"("volume":0,"x_username":""})",
         R"({"pnl":0.0,"profile_image":"","rank_pnl":null,"rank_volume":null,"user_id":"u",)"
         R"("user_name":"n","verified":true,"volume":0.0,"x_username":""})"},
        {"ranks null", &message<LeaderboardUserEntry>,
         R"({"pnl":0,"profile_image":"","rank_pnl":null,"rank_volume":null,"user_id":"u",)"
         R"("user_name":"n","verified":true,"volume":0,"x_username":""})",
         R"({"pnl":0.0,"profile_image":"","rank_pnl":null,"rank_volume":null,"user_id":"u",)"
         R"("user_name":"n","verified":true,"volume":0.0,"x_username":""})"},
        {"rank 0 and the u32 top", &message<LeaderboardUserEntry>,
         R"([0,"",0,4294967295,"u","n",true,0,""])",
         R"({"pnl":0.0,"profile_image":"","rank_pnl":0,"rank_volume":4294967295,"user_id":"u",)"
         R"("user_name":"n","verified":true,"volume":0.0,"x_username":""})"},
        {"unknown wallet", &message<std::optional<LeaderboardUserEntry>>, "null", "null"},
        {"known wallet", &message<std::optional<LeaderboardUserEntry>>, kUser, kUserWritten},
    });
}

}  // namespace
