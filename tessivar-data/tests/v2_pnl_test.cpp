/*
 * Checks reading and writing of the wallet records: a profit and loss point, a series of points,
 * user stats, volume and portfolio value. Inputs are built from Members lists of member names
 * paired with raw JSON text. Each list is rendered as an object or as a positional array, so one
 * list serves both forms and single members can be varied per case. Each case expects either the
 * written record, with keys in order and missing optional floats as null, or the reader's error
 * text.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "tessivar_data/v2/types/wallet.hpp"
#include "v2_record_support.hpp"

namespace {

using tessivar_data::v2::types::wallet::PortfolioValue;
using tessivar_data::v2::types::wallet::UserPnlPoint;
using tessivar_data::v2::types::wallet::UserPnlSeries;
using tessivar_data::v2::types::wallet::UserStats;
using tessivar_data::v2::types::wallet::UserVolume;
using namespace v2_test;

// A point with only its nine required members.
const Members kBarePoint = {
    {"realized_combo_pnl", "0"},
    {"realized_lp_pnl", "0.5"},
    {"realized_market_pnl", "12.25"},
    {"realized_pnl", "12.75"},
    {"source_block", "61234567"},
    {"timestamp", "1717200000"},
    {"trade_count", "42"},
    {"volume", "3"},
    {"volume_usdc", "1500.5"},
};
// The eighteen optional floats come back null. source_block, timestamp and trade_count stay
// integers, while the six required floats gain a fractional part, as 0 to 0.0 and 3 to 3.0.
const std::string kBarePointWritten =
    R"({"cashflow_net":null,"deposits":null,"economic_pnl":null,"fees":null,"fees_paid":null,)"
    R"("fees_refunded":null,"maker_rebate":null,"position_pnl":null,"realized_combo_pnl":0.0,)"
    R"("realized_lp_pnl":0.5,"realized_market_pnl":12.25,"realized_pnl":12.75,)"
    R"("referral_income":null,"reward_income":null,"settled_pnl":null,"source_block":61234567,)"
    R"("sponsored_income":null,"taker_rebate":null,"timestamp":1717200000,"trade_count":42,)"
    R"("trade_pnl":null,"unrealized_pnl":null,"volume":3.0,"volume_usdc":1500.5,)"
    R"("wallet_income":null,"withdrawals":null,"yield_income":null})";

// Every one of the 27 members, in declaration order.
const Members kFullPoint = {
    {"cashflow_net", "-10"},
    {"deposits", "100"},
    {"economic_pnl", "1.5"},
    {"fees", "0.25"},
    {"fees_paid", "0.5"},
    {"fees_refunded", "0.25"},
    {"maker_rebate", "0.01"},
    {"position_pnl", "2"},
    {"realized_combo_pnl", "0"},
    {"realized_lp_pnl", "0.5"},
    {"realized_market_pnl", "1"},
    {"realized_pnl", "1.5"},
    {"referral_income", "0"},
    {"reward_income", "0.1"},
    {"settled_pnl", "1"},
    {"source_block", "61234567"},
    {"sponsored_income", "0"},
    {"taker_rebate", "0.02"},
    {"timestamp", "1717200000"},
    {"trade_count", "18446744073709551615"},
    {"trade_pnl", "0.7"},
    {"unrealized_pnl", "-0.3"},
    {"volume", "250"},
    {"volume_usdc", "250.5"},
    {"wallet_income", "0"},
    {"withdrawals", "20"},
    {"yield_income", "0.03"},
};
// trade_count 18446744073709551615, the largest u64, is written back unchanged. Negative values
// such as -10 keep their sign and gain .0.
const std::string kFullPointWritten =
    R"({"cashflow_net":-10.0,"deposits":100.0,"economic_pnl":1.5,"fees":0.25,"fees_paid":0.5,)"
    R"("fees_refunded":0.25,"maker_rebate":0.01,"position_pnl":2.0,"realized_combo_pnl":0.0,)"
    R"("realized_lp_pnl":0.5,"realized_market_pnl":1.0,"realized_pnl":1.5,)"
    R"("referral_income":0.0,"reward_income":0.1,"settled_pnl":1.0,"source_block":61234567,)"
    R"("sponsored_income":0.0,"taker_rebate":0.02,"timestamp":1717200000,)"
    R"("trade_count":18446744073709551615,"trade_pnl":0.7,"unrealized_pnl":-0.3,)"
    R"("volume":250.0,"volume_usdc":250.5,"wallet_income":0.0,"withdrawals":20.0,)"
    R"("yield_income":0.03})";

// Missing optional floats and explicit nulls write the same text. With both realized_pnl and
// timestamp removed, realized_pnl is named, following declaration order. The array form needs all
// 27 elements, and 26 fails on length.
TEST(V2UserPnlPoint, OptionalFloatsAndRequiredCounts) {
    // trade_count rejects -1 as outside u64, and timestamp rejects 1.5 as not an i64.
    run({
        {"only the required members", &message<UserPnlPoint>, object(kBarePoint),
         kBarePointWritten},
        {"every member", &message<UserPnlPoint>, object(kFullPoint), kFullPointWritten},
        {"array of 27", &message<UserPnlPoint>, array(kFullPoint), kFullPointWritten},
        {"optional given null", &message<UserPnlPoint>, object(also(kBarePoint, "fees", "null")),
         kBarePointWritten},
        {"realized pnl and timestamp missing", &message<UserPnlPoint>,
         object(without(without(kBarePoint, "timestamp"), "realized_pnl")),
         "missing field `realized_pnl`"},
        {"volume usdc missing", &message<UserPnlPoint>, object(without(kBarePoint, "volume_usdc")),
         "missing field `volume_usdc`"},
        {"negative trade count", &message<UserPnlPoint>,
         object(with(kBarePoint, "trade_count", "-1")),
         "invalid value: integer `-1`, expected u64"},
        {"fractional timestamp", &message<UserPnlPoint>,
         object(with(kBarePoint, "timestamp", "1.5")),
         "invalid type: floating point `1.5`, expected i64"},
        {"array of 26", &message<UserPnlPoint>, array(first(kFullPoint, 26)),
         "invalid length 26, expected struct UserPnlPoint with 27 elements"},
    });
}

// A series keeps its points in input order, and each point may come in either form: here the first
// is an object and the second an array.
TEST(V2UserPnlSeries, PointsInOrder) {
    // Five members in key order, which is also the order the array form takes.
    const Members series = {
        {"fidelity", R"("1d")"},
        {"interval", R"("1m")"},
        {"points", "[" + object(kBarePoint) + "," + array(kFullPoint) + "]"},
        {"proxy_wallet", R"("0xabc")"},
        {"source_fidelity", R"("1h")"},
    };
    // Both points are written in full, so the series text embeds the two point strings unchanged.
    const std::string written = R"({"fidelity":"1d","interval":"1m","points":[)" +
                                kBarePointWritten + "," + kFullPointWritten +
                                R"(],"proxy_wallet":"0xabc","source_fidelity":"1h"})";
    const std::string no_points_written =
        R"({"fidelity":"1d","interval":"1m","points":[],"proxy_wallet":"0xabc",)"
        R"("source_fidelity":"1h"})";
    // interval is carried as plain text with no check of its value. The camelCase proxyWallet is
    // not read as proxy_wallet, so that member counts as missing. One bad point fails the whole
    // series with the point's own error.
    run({
        {"object", &message<UserPnlSeries>, object(series), written},
        {"array of 5", &message<UserPnlSeries>, array(series), written},
        {"no points", &message<UserPnlSeries>, object(with(series, "points", "[]")),
         no_points_written},
        {"interval carried as received", &message<UserPnlSeries>,
         object(with(with(series, "points", "[]"), "interval", R"("fortnight")")),
         R"({"fidelity":"1d","interval":"fortnight","points":[],"proxy_wallet":"0xabc",)"
         R"("source_fidelity":"1h"})"},
        {"points null", &message<UserPnlSeries>, object(with(series, "points", "null")),
         "invalid type: null, expected a sequence"},
        {"bad point fails the series", &message<UserPnlSeries>,
         object(with(series, "points", "[" + object(without(kBarePoint, "volume")) + "]")),
         "missing field `volume`"},
        {"proxyWallet is no field", &message<UserPnlSeries>,
         object(also(without(series, "proxy_wallet"), "proxyWallet", R"("0xabc")")),
         "missing field `proxy_wallet`"},
    });
}

// Stats are read through std::optional. A JSON null, even after leading whitespace, gives an empty
// value written as null, while a string fails.
TEST(V2UserStats, OptionalRecordAndOptionalPoint) {
    using MaybeStats = std::optional<UserStats>;
    // all_time_pnl holds a whole point object. It and join_date are the optional members.
    const Members stats = {
        {"all_time_pnl", object(kBarePoint)}, {"biggest_win", "120"}, {"join_date", "1690000000"},
        {"proxy_wallet", R"("0xabc")"},       {"trades", "310"},      {"views", "7"},
    };
    const std::string written = R"({"all_time_pnl":)" + kBarePointWritten +
                                R"(,"biggest_win":120.0,"join_date":1690000000,)"
                                R"("proxy_wallet":"0xabc","trades":310,"views":7})";
    // Without the optional members, all_time_pnl and join_date are written as null.
    const std::string bare_written =
        R"({"all_time_pnl":null,"biggest_win":120.0,"join_date":null,"proxy_wallet":"0xabc",)"
        R"("trades":310,"views":7})";
    // An empty object names biggest_win as missing first. A truncated null fails at end of input
    // rather than reading as empty.
    run({
        {"object", &message<MaybeStats>, object(stats), written},
        {"array of 6", &message<MaybeStats>, array(stats), written},
        {"null", &message<MaybeStats>, " null", "null"},
        {"optional members absent", &message<MaybeStats>,
         object(without(without(stats, "all_time_pnl"), "join_date")), bare_written},
        {"optional members null", &message<MaybeStats>,
         object(with(with(stats, "all_time_pnl", "null"), "join_date", "null")), bare_written},
        {"empty object", &message<MaybeStats>, "{}", "missing field `biggest_win`"},
        {"malformed null", &message<MaybeStats>, "nul", "EOF while parsing a value"},
        {"a string", &message<MaybeStats>, R"("none")",
         "invalid type: string \"none\", expected struct UserStats"},
        {"point as text", &message<MaybeStats>, object(with(stats, "all_time_pnl", R"("0")")),
         "invalid type: string \"0\", expected struct UserPnlPoint"},
        {"negative views", &message<MaybeStats>, object(with(stats, "views", "-7")),
         "invalid value: integer `-7`, expected u64"},
    });
}

// UserVolume's array runs trade_count, volume, volume_usdc, and a fourth element fails as trailing
// characters, not as a length error. Keys are case-sensitive: Volume is ignored and does not stand
// in for volume.
TEST(V2UserVolumeAndValue, SmallRecords) {
    // PortfolioValue reads proxy_wallet then value in the array form. Value 0 comes back as 0.0,
    // and a null value is rejected because value is a required float.
    run({
        {"volume array", &message<UserVolume>, "[12, 3.5, 7.25]",
         R"({"trade_count":12,"volume":3.5,"volume_usdc":7.25})"},
        {"volume object", &message<UserVolume>,
         R"({"volume_usdc": 7, "Volume": 1, "trade_count": 0, "volume": 3})",
         R"({"trade_count":0,"volume":3.0,"volume_usdc":7.0})"},
        {"volume array of 2", &message<UserVolume>, "[12, 3.5]",
         "invalid length 2, expected struct UserVolume with 3 elements"},
        {"volume array of 4", &message<UserVolume>, "[12, 3.5, 7.25, 0]", "trailing characters"},
        {"volume array with trailing comma", &message<UserVolume>, "[12, 3.5, 7.25,]",
         "trailing comma"},
        {"volume without volume", &message<UserVolume>,
         R"({"trade_count": 1, "Volume": 1, "volume_usdc": 1})", "missing field `volume`"},
        {"value", &message<PortfolioValue>, R"({"proxy_wallet": "0xabc", "value": 1234.5})",
         R"({"proxy_wallet":"0xabc","value":1234.5})"},
        {"value array", &message<PortfolioValue>, R"(["0xabc", 0])",
         R"({"proxy_wallet":"0xabc","value":0.0})"},
        {"value twice", &message<PortfolioValue>,
         R"({"proxy_wallet": "0xabc", "value": 1, "value": 1})", "duplicate field `value`"},
        {"value null", &message<PortfolioValue>, R"({"proxy_wallet": "0xabc", "value": null})",
         "invalid type: null, expected f64"},
    });
}

}  // namespace
