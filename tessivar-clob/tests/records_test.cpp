/*
 * Checks that the market-data and server-time records read from JSON and write back as expected.
 * Each case reads a text with json::from_str and, on success, writes it back through
 * json::to_value and json::to_string, so one string covers both directions. On failure, the string
 * carries the reader's message instead. Together the tests fix which members are required, which
 * forms are accepted (object or positional array, string or number), how decimals and numbers are
 * normalised, and how each error message begins.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "tessivar_clob/api/health/server_time.hpp"
#include "tessivar_clob/api/markets.hpp"
#include "tessivar_core/json/read.hpp"

namespace {

namespace json = tessivar_core::json;
using namespace tessivar_clob::api::markets;
using tessivar_clob::api::health::ServerTimeResponse;

// The record read from `text` and written back as compact JSON, or the reading error.
template <class T>
std::string round_trip(std::string_view text) {
    // Expected outputs list members alphabetically, whatever order the input used.
    auto record = json::from_str<T>(text);
    // A reading failure comes back as text, so callers can compare a prefix of it like any other
    // result.
    if (!record) return "error: " + record.error().to_string();
    return json::to_string(json::to_value(*record));
}

// Unknown members such as "extra" are dropped however deeply nested. A level given as a
// two-element array is written back in object form, and absent optional members come out as null.
TEST(OrderBookRecord, ReadsAndWritesEveryMember) {
    EXPECT_EQ(round_trip<OrderBook>(
                  R"({"market":"m","asset_id":"a","bids":[{"price":"0.50","size":"100"}],)"
                  R"("asks":[["0.4","10"]],"timestamp":"17","hash":"h","tick_size":"0.01",)"
                  R"("extra":{"deep":[1,{"x":null}]}})"),
              R"({"asks":[{"price":"0.4","size":"10"}],"asset_id":"a",)"
              R"("bids":[{"price":"0.50","size":"100"}],"hash":"h","last_trade_price":null,)"
              R"("market":"m","min_order_size":null,"neg_risk":null,"tick_size":"0.01",)"
              R"("timestamp":"17"})");
    // Optional members keep their types when present: neg_risk stays a boolean and min_order_size
    // a string.
    EXPECT_EQ(round_trip<OrderBook>(
                  R"({"market":"m","asset_id":"a","bids":[],"asks":[],"timestamp":"t","hash":"h",)"
                  R"("neg_risk":false,"min_order_size":"5","last_trade_price":"0.5"})"),
              R"({"asks":[],"asset_id":"a","bids":[],"hash":"h","last_trade_price":"0.5",)"
              R"("market":"m","min_order_size":"5","neg_risk":false,"tick_size":null,)"
              R"("timestamp":"t"})");
}

TEST(OrderBookRecord, RefusesWhatTheBookCannotHold) {
    const std::string head = R"({"market":"m","asset_id":"a","asks":[],"timestamp":"t",)";
    struct Row {
        std::string text;
        std::string error_start;
    };
    // Only the start of each message is compared, leaving the rest of the reader's text free.
    // tick_size may not be a number, hash is required, prices must be decimal strings, an array
    // level needs exactly two elements, bids may not be null, and the document must be an object.
    const Row rows[] = {
        {head + R"("bids":[],"hash":"h","tick_size":0.01})",
         "error: invalid type: floating point `0.01`"},
        {head + R"("bids":[]})", "error: missing field `hash`"},
        {head + R"("bids":[{"price":0.5,"size":"1"}],"hash":"h"})",
         "error: invalid type: floating point `0.5`, expected a Decimal type representing a "
         "fixed-point number"},
        {head + R"("bids":[{"price":"cheap","size":"1"}],"hash":"h"})",
         "error: invalid value: string \"cheap\", expected a Decimal type representing a "
         "fixed-point number"},
        {head + R"("bids":[["0.5"]],"hash":"h"})",
         "error: invalid length 1, expected struct OrderLevel with 2 elements"},
        {head + R"("bids":null,"hash":"h"})", "error: invalid type: null, expected a sequence"},
        {R"("book")", "error: invalid type: string \"book\", expected struct OrderBook"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(round_trip<OrderBook>(row.text).substr(0, row.error_start.size()),
                  row.error_start)
            << row.text;
    }
}

// Exponent forms are expanded to plain digits, while the trailing zeros of "0.500" and a negative
// size are kept as given.
TEST(OrderLevelRecord, KeepsTheDigitsItWasGiven) {
    EXPECT_EQ(round_trip<OrderLevel>(R"({"price":"1.5e-3","size":"-3"})"),
              R"({"price":"0.0015","size":"-3"})");
    EXPECT_EQ(round_trip<OrderLevel>(R"({"price":"0.500","size":"1E2"})"),
              R"({"price":"0.500","size":"100"})");
}

// Unknown members of any shape, nested arrays included, are skipped.
TEST(SmallRecords, ReadTheirObjectAndArrayForms) {
    EXPECT_EQ(round_trip<PriceResponse>(R"({"price":"0.52","other":[[{}],{"a":[1,2]}]})"),
              R"({"price":"0.52"})");
    // The one-element array form is read by position.
    EXPECT_EQ(round_trip<PriceResponse>(R"(["0.52"])"), R"({"price":"0.52"})");
    // Whitespace around the document, including CR, LF and tab, is allowed.
    EXPECT_EQ(round_trip<PriceResponse>(" {\"price\":\"1\"} \r\n\t"), R"({"price":"1"})");
    EXPECT_EQ(round_trip<MidpointResponse>(R"({"mid":"0.5"})"), R"({"mid":"0.5"})");
    EXPECT_EQ(round_trip<CalculatePriceResponse>(R"({"price":"0.61"})"), R"({"price":"0.61"})");
    EXPECT_EQ(round_trip<SpreadResponse>(R"({"spread":"0.02"})"),
              R"({"ask":null,"bid":null,"spread":"0.02","token_id":null})");
    EXPECT_EQ(
        round_trip<LastTradePriceResponse>("{}"),
        R"({"last_trade_price":null,"price":null,"side":null,"timestamp":null,"token_id":null})");
    EXPECT_EQ(round_trip<NegRiskResponse>(R"({"neg_risk":true})"), R"({"neg_risk":true})");
    // 4294967295 is the largest 32-bit unsigned value, and it still fits.
    EXPECT_EQ(round_trip<FeeRateResponse>(R"({"base_fee":4294967295})"),
              R"({"base_fee":4294967295})");
    // p is written back as a float, so the integer 1 becomes 1.0, while t stays an integer and may
    // be negative.
    EXPECT_EQ(round_trip<PricesHistoryResponse>(R"({"history":[{"t":12,"p":1},{"t":-1,"p":0.5}]})"),
              R"({"history":[{"p":1.0,"t":12},{"p":0.5,"t":-1}]})");
}

TEST(SmallRecords, RefuseWrongShapesWithTheReadersTexts) {
    struct Row {
        std::string got;
        std::string error_start;
    };
    // Duplicate members are refused. An array form must have exactly as many elements as the
    // record has members. Text after the single value is refused, and empty input fails at column
    // 0. base_fee must be a whole number from 0 to 4294967295, and a history t must be an integer.
    const Row rows[] = {
        {round_trip<PriceResponse>(R"({"price":0.5})"),
         "error: invalid type: floating point `0.5`"},
        {round_trip<PriceResponse>(R"({"price":"1","price":"1"})"),
         "error: duplicate field `price`"},
        {round_trip<PriceResponse>("[]"),
         "error: invalid length 0, expected struct PriceResponse with 1 element at line 1"},
        {round_trip<PriceResponse>(R"(["1","2"])"), "error: trailing characters"},
        {round_trip<PriceResponse>(R"({"price":"1"} x)"), "error: trailing characters"},
        {round_trip<PriceResponse>(""), "error: EOF while parsing a value at line 1 column 0"},
        {round_trip<FeeRateResponse>(R"({"base_fee":4294967296})"),
         "error: invalid value: integer `4294967296`"},
        {round_trip<FeeRateResponse>(R"({"base_fee":-1})"), "error: invalid value: integer `-1`"},
        {round_trip<FeeRateResponse>(R"({"base_fee":1.5})"),
         "error: invalid type: floating point `1.5`"},
        {round_trip<PricesHistoryResponse>(R"({"history":[{"t":1.5,"p":1}]})"),
         "error: invalid type: floating point `1.5`"},
        {round_trip<SpreadResponse>("[null,\"1\",null]"),
         "error: invalid length 3, expected struct SpreadResponse with 4 elements"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(row.got.substr(0, row.error_start.size()), row.error_start) << row.got;
    }
}

// A string member is kept verbatim; a number is turned into text. Integers keep their digits up to
// 18446744073709551615. Fractions keep their short form down to 0.00001 and switch to exponent
// form at 1e-6. 1e15 is written with ".0" while 1e16 becomes "1e+16". An integer wider than 64
// bits is read as a floating-point number and loses digits.
TEST(TickSizeRecord, KeepsStringsAndWritesNumbersAsText) {
    struct Row {
        std::string member;
        std::string text;
    };
    const Row rows[] = {
        {R"("0.010")", "0.010"},
        {"0.01", "0.01"},
        {"1", "1"},
        {"1.0", "1.0"},
        {"0.00001", "0.00001"},
        {"0.000001", "1e-6"},
        {"-2", "-2"},
        {"1e15", "1000000000000000.0"},
        {"12.25", "12.25"},
        {"1e16", "1e+16"},
        {"1e-300", "1e-300"},
        {"1.5e300", "1.5e+300"},
        {"123456789012345678901234", "1.2345678901234569e+23"},
        {"18446744073709551615", "18446744073709551615"},
        {"-0.0", "-0.0"},
    };
    for (const auto& row : rows) {
        auto record =
            json::from_str<TickSizeResponse>(R"({"minimum_tick_size":)" + row.member + "}");
        ASSERT_TRUE(record) << row.member << ": " << record.error().to_string();
        EXPECT_EQ(record->minimum_tick_size, row.text) << row.member;
    }
    // Only a string or a number is accepted, and every other JSON type gets the same message.
    for (const char* member : {"null", "true", "[]", "{}"}) {
        EXPECT_EQ(
            round_trip<TickSizeResponse>(std::string(R"({"minimum_tick_size":)") + member + "}")
                .substr(0, 49),
            "error: expected string or number for tick size at")
            << member;
    }
    // Leaving the member out gives the reader's usual missing-field text, not the tick-size
    // message.
    EXPECT_EQ(round_trip<TickSizeResponse>("{}").substr(0, 44),
              "error: missing field `minimum_tick_size` at ");
}

TEST(ServerTimeRecord, IsABareIntegerWrittenAsAnObject) {
    // The body is a bare JSON integer, with whitespace around it allowed, and it is written back
    // wrapped as an object.
    EXPECT_EQ(round_trip<ServerTimeResponse>(" 17 \n"), R"({"time":17})");
    EXPECT_EQ(round_trip<ServerTimeResponse>("-5"), R"({"time":-5})");
    // A quoted number, a fraction, the object form that writing produces, an array, and 2^63 (one
    // past the signed 64-bit maximum) are all refused. The 13 characters compared cover both
    // "invalid type" and "invalid value".
    for (const char* body : {R"("17")", "17.5", R"({"time":17})", "[17]", "9223372036854775808"}) {
        EXPECT_EQ(round_trip<ServerTimeResponse>(body).substr(0, 13), "error: invali") << body;
    }
}

// The five members Market requires; the other twelve of its seventeen are optional.
const std::string kRequiredOnly =
    R"({"condition_id":"c","tokens":[],"active":true,"closed":false,"archived":false})";

TEST(MarketRecord, WritesEveryMemberWhateverWasSent) {
    EXPECT_EQ(round_trip<Market>(kRequiredOnly),
              R"({"accepting_orders":null,"active":true,"archived":false,"category":null,)"
              R"("closed":false,"condition_id":"c","description":null,"enable_order_book":null,)"
              R"("end_date_iso":null,"minimum_order_size":null,"minimum_tick_size":null,)"
              R"("neg_risk":null,"neg_risk_market_id":null,"question":null,"question_id":null,)"
              R"("rewards":null,"tokens":[]})");
    // A minimum_order_size of 5 comes back as 5.0, rewards is kept as an arbitrary JSON value with
    // sorted keys, and a token lacking token_id, price and winner gets null for each.
    const std::string full =
        R"({"condition_id":"c","question_id":"q","tokens":[{"outcome":"Yes"},)"
        R"({"token_id":"t","outcome":"No","price":0.25,"winner":false}],)"
        R"("rewards":{"rates":[{"a":1}],"max_spread":3},"minimum_order_size":5,)"
        R"("minimum_tick_size":0.01,"description":"d","category":"c","end_date_iso":"e",)"
        R"("question":"?","active":true,"closed":true,"archived":false,)"
        R"("accepting_orders":false,"neg_risk":true,"neg_risk_market_id":"n",)"
        R"("enable_order_book":true})";
    EXPECT_EQ(round_trip<Market>(full),
              R"({"accepting_orders":false,"active":true,"archived":false,"category":"c",)"
              R"("closed":true,"condition_id":"c","description":"d","enable_order_book":true,)"
              R"("end_date_iso":"e","minimum_order_size":5.0,"minimum_tick_size":0.01,)"
              R"("neg_risk":true,"neg_risk_market_id":"n","question":"?","question_id":"q",)"
              R"("rewards":{"max_spread":3,"rates":[{"a":1}]},)"
              R"("tokens":[{"outcome":"Yes","price":null,"token_id":null,"winner":null},)"
              R"({"outcome":"No","price":0.25,"token_id":"t","winner":false}]})");
}

TEST(MarketRecord, RefusesMissingOrMistypedMembers) {
    struct Row {
        std::string text;
        std::string error_start;
    };
    // Errors come out in reading order: the duplicate tokens and the string tick size are reported
    // before the missing closed and archived members are noticed.
    const Row rows[] = {
        {R"({"condition_id":"c","tokens":[],"active":true,"closed":false})",
         "error: missing field `archived`"},
        {R"({"active":true,"closed":false,"archived":false})",
         "error: missing field `condition_id`"},
        {R"({"condition_id":"c","tokens":null,"active":true,"closed":false,"archived":false})",
         "error: invalid type: null, expected a sequence"},
        {R"({"condition_id":"c","tokens":[],"tokens":[],"active":true})",
         "error: duplicate field `tokens`"},
        {R"({"condition_id":"c","tokens":[{"price":1}],"active":true,"closed":false,"archived":false})",
         "error: missing field `outcome`"},
        {R"({"condition_id":"c","tokens":[],"minimum_tick_size":"0.01","active":true})",
         "error: invalid type: string \"0.01\""},
        {R"(["c",null,[]])", "error: invalid length 3, expected struct Market with 17 elements"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(round_trip<Market>(row.text).substr(0, row.error_start.size()), row.error_start)
            << row.text;
    }
}

TEST(ListMarketsRecord, ReadsEveryMarketOrNone) {
    // next_cursor may be absent, and unknown members such as "limit" are ignored.
    EXPECT_EQ(round_trip<ListMarketsResponse>(R"({"data":[]})"),
              R"({"data":[],"next_cursor":null})");
    const auto page = json::from_str<ListMarketsResponse>(
        R"({"limit":2,"next_cursor":"MTA=","data":[)" + kRequiredOnly + "," + kRequiredOnly + "]}");
    ASSERT_TRUE(page);
    EXPECT_EQ(page->data.size(), 2u);
    EXPECT_EQ(page->next_cursor, "MTA=");
    EXPECT_EQ(round_trip<ListMarketsResponse>("{}").substr(0, 27), "error: missing field `data`");
    // One incomplete market makes the whole page fail.
    EXPECT_EQ(round_trip<ListMarketsResponse>(R"({"data":[{"condition_id":"c"}]})").substr(0, 29),
              "error: missing field `tokens`");
}

TEST(CalculatePriceBody, IsThreeStringsInKeyOrder) {
    // The side is written in upper case.
    EXPECT_EQ(json::to_string(json::to_value(CalculatePriceParams{"t", OrderSide::Sell, "100"})),
              R"({"amount":"100","side":"SELL","token_id":"t"})");
}

}  // namespace
