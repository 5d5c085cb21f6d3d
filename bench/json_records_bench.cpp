// Reads a 2 MB array of 500 records of 50 mixed members straight into typed records, and
// again keeping only the text and where members begin, and reports the throughput of
// each on one core. Build with CMAKE_BUILD_TYPE=Release.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "tessivar_core/json/index.hpp"
#include "tessivar_core/json/read.hpp"

namespace bench {

// One element of a row's "tokens" array. The body sends price as quoted text ("0.515"), which fits
// the optional string.
struct Token {
    std::string token_id;
    std::string outcome;
    std::optional<std::string> price;
    std::optional<bool> winner;
};

// 50 members: 21 texts, 11 floats, 6 integers, 8 booleans, 2 lists, 1 free-form value,
// half of them optional.
struct Row {
    // Required texts. conditionId, questionText and slug end in the row number, so rows differ.
    std::string s0, s1, s2, s3, s4, s5, s6, s7, s8, s9;
    // Several of these receive null (startDateIso, groupItemTitle). outcomes, outcomePrices and
    // clobTokenIds receive JSON array text inside a JSON string, read as plain text.
    std::optional<std::string> o0, o1, o2, o3, o4, o5, o6, o7, o8, o9;
    // volume1wk arrives as the integer 8765 and is read into a double.
    double f0, f1, f2, f3, f4;
    // g2 (lastTradePrice) receives null.
    std::optional<double> g0, g1, g2, g3, g4;
    // createdBy is -1, so this group includes a negative value.
    std::int64_t i0, i1, i2;
    // u1 (makerBaseFee) is null; u0 and u2 get 12 and 200.
    std::optional<std::uint32_t> u0, u1, u2;
    bool b0, b1, b2, b3;
    // c0 (negRisk) is null; the rest are booleans.
    std::optional<bool> c0, c1, c2, c3;
    std::vector<Token> tokens;
    std::vector<std::string> tags;
    // Holds the "rewards" object as a free-form value, nested array included.
    std::optional<tessivar_core::json::Value> extra;
    // eventStartTime is null in every row.
    std::optional<std::string> last;
    std::string color;
    // Read from the number 2.5.
    std::optional<double> line;
};

}  // namespace bench

namespace tessivar_core::json {
using bench::Row;
using bench::Token;
// Maps JSON member names to Token members; the JSON names differ from the member names, for
// example tokenId against token_id.
template <>
inline constexpr auto record_fields<Token> = fields("Token", field("tokenId", &Token::token_id),
                                                    field("outcome", &Token::outcome),
                                                    field("price", &Token::price),
                                                    field("winner", &Token::winner));
// One entry per Row member, in the order make_row writes them. The count printed by main comes
// from RecordTable<Row>::size.
template <>
inline constexpr auto record_fields<Row> = fields(
    "Row", field("conditionId", &Row::s0), field("questionText", &Row::s1), field("slug", &Row::s2),
    field("description", &Row::s3), field("category", &Row::s4),
    field("resolutionSource", &Row::s5), field("image", &Row::s6), field("icon", &Row::s7),
    field("marketMakerAddress", &Row::s8), field("createdAt", &Row::s9),
    field("questionID", &Row::o0), field("endDateIso", &Row::o1), field("startDateIso", &Row::o2),
    field("volume", &Row::o3), field("liquidity", &Row::o4), field("outcomes", &Row::o5),
    field("outcomePrices", &Row::o6), field("clobTokenIds", &Row::o7),
    field("groupItemTitle", &Row::o8), field("umaBond", &Row::o9), field("volumeNum", &Row::f0),
    field("liquidityNum", &Row::f1), field("volume24hr", &Row::f2), field("volume1wk", &Row::f3),
    field("spread", &Row::f4), field("bestBid", &Row::g0), field("bestAsk", &Row::g1),
    field("lastTradePrice", &Row::g2), field("oneDayPriceChange", &Row::g3),
    field("competitive", &Row::g4), field("commentCount", &Row::i0), field("createdBy", &Row::i1),
    field("secondsDelay", &Row::i2), field("curationOrder", &Row::u0),
    field("makerBaseFee", &Row::u1), field("takerBaseFee", &Row::u2), field("active", &Row::b0),
    field("closed", &Row::b1), field("archived", &Row::b2), field("restricted", &Row::b3),
    field("negRisk", &Row::c0), field("featured", &Row::c1), field("acceptingOrders", &Row::c2),
    field("enableOrderBook", &Row::c3), field("tokens", &Row::tokens, defaulted),
    field("tags", &Row::tags, defaulted), field("rewards", &Row::extra),
    field("eventStartTime", &Row::last), field("seriesColor", &Row::color),
    field("line", &Row::line));
}  // namespace tessivar_core::json

namespace {

using bench::Row;

// Adds quotes and no escaping; callers pass text whose inner quotes are already written as \" in
// the source.
std::string quoted(const std::string& s) {
    return "\"" + s + "\"";
}

// Builds one row's JSON text. n is appended to several texts and sets commentCount to n * 7, so
// row 3 has 21.
std::string make_row(int n) {
    const std::string id = std::to_string(n);
    std::string r = "{";
    // r.size() > 1 means something beyond the opening brace has been written, so every member but
    // the first gets a leading comma.
    const auto add = [&](const char* key, const std::string& value) {
        if (r.size() > 1) r += ',';
        r += '"';
        r += key;
        r += "\":";
        r += value;
    };
    add("conditionId",
        quoted("0x5f65177b394277fd294cd75650044e32ba009a95022d88a0c1d565897d72f8f" + id));
    add("questionText", quoted("Will the total precipitation in the city exceed the seasonal "
                               "average by the end of the month? Edition " +
                               id));
    add("slug", quoted("will-the-total-precipitation-exceed-the-seasonal-average-" + id));
    // Contains escaped quotes and 700 'x' characters, so reading this value takes unescaping and
    // covers a long run of text.
    add("description", quoted("This market resolves to \\\"Yes\\\" if the recorded total is above "
                              "the published average. Otherwise it resolves to \\\"No\\\". The "
                              "resolution source is the official weather service bulletin, "
                              "published on the first business day after the period ends. " +
                              std::string(700, 'x')));
    add("category", quoted("Weather"));
    add("resolutionSource", quoted("https://example.invalid/bulletins/monthly/" + id));
    add("image", quoted("https://example.invalid/images/markets/precipitation-" + id + ".png"));
    add("icon", quoted("https://example.invalid/images/icons/precipitation-" + id + ".png"));
    add("marketMakerAddress", quoted("0x0000000000000000000000000000000000000000"));
    add("createdAt", quoted("2024-05-01T10:34:56.123456Z"));
    add("questionID", quoted("0x7c0e5d2f8b9a4c3d2e1f0a9b8c7d6e5f4a3b2c1d0e9f8a7b6c5d4e3f2a1b0c9d"));
    add("endDateIso", quoted("2024-06-30"));
    // A null for an optional text member.
    add("startDateIso", "null");
    add("volume", quoted("123456.789012"));
    add("liquidity", quoted("9876.54321"));
    // JSON array text carried inside a JSON string, with its quotes escaped.
    add("outcomes", quoted("[\\\"Yes\\\", \\\"No\\\"]"));
    add("outcomePrices", quoted("[\\\"0.515\\\", \\\"0.485\\\"]"));
    add("clobTokenIds", quoted("[\\\"1234567890123456789012345678901234567890\\\", "
                               "\\\"9876543210987654321098765432109876543210\\\"]"));
    add("groupItemTitle", "null");
    add("umaBond", quoted("500"));
    // Unquoted numbers go to the double members.
    add("volumeNum", "123456.789012");
    add("liquidityNum", "9876.54321");
    add("volume24hr", "1234.5");
    add("volume1wk", "8765");
    add("spread", "0.01");
    add("bestBid", "0.51");
    add("bestAsk", "0.52");
    add("lastTradePrice", "null");
    add("oneDayPriceChange", "-0.0125");
    add("competitive", "0.9876543210123");
    add("commentCount", std::to_string(n * 7));
    add("createdBy", "-1");
    add("secondsDelay", "0");
    add("curationOrder", "12");
    // A null for an optional unsigned member.
    add("makerBaseFee", "null");
    add("takerBaseFee", "200");
    add("active", "true");
    add("closed", "false");
    add("archived", "false");
    add("restricted", "true");
    add("negRisk", "null");
    add("featured", "false");
    add("acceptingOrders", "true");
    add("enableOrderBook", "true");
    // Two token objects with their prices quoted, matching Token's optional string.
    add("tokens", R"([{"tokenId":"1234567890123456789012345678901234567890","outcome":"Yes",)"
                  R"("price":"0.515","winner":false},{"tokenId":"98765432109876543210987654321)"
                  R"(09876543210","outcome":"No","price":"0.485","winner":false}])");
    add("tags", R"(["weather","climate","monthly","city"])");
    // Kept whole in Row::extra as a free-form value.
    add("rewards",
        R"({"rates":[{"asset":"USDC","rewardsDailyRate":1.5}],"minSize":100,"maxSpread":3.5})");
    add("eventStartTime", "null");
    add("seriesColor", quoted("#2E5CFF"));
    add("line", "2.5");
    // A member the record does not name, read and dropped.
    std::string skipped = "[";
    // Thirty objects with ids k * 1001 (k = 2 gives 2002). Each object mixes numbers, text, true
    // and null, so skipping it walks every kind of value.
    for (int k = 0; k < 30; ++k) {
        if (k) skipped += ',';
        skipped +=
            R"({"id":)" + std::to_string(k * 1001) + R"(,"p":0.25,"s":"abc","t":[true,null]})";
    }
    // Row has no such field. The first read in main must still succeed with this member present,
    // or the program exits there.
    add("unknownMember", skipped + "]");
    r += '}';
    return r;
}

}  // namespace

// Builds a 500-row array, reads it once to check it, then times a typed read and an indexed read
// of the same text.
int main() {
    std::string body = "[";
    for (int i = 0; i < 500; ++i) {
        if (i) body += ',';
        body += make_row(i);
    }
    body += ']';

    // If this read fails, the error is printed and the program exits with 1 before any timing.
    auto first = tessivar_core::json::from_str<std::vector<Row>>(body);
    if (!first) {
        std::fprintf(stderr, "bench body does not read: %s\n", first.error().to_string().c_str());
        return 1;
    }

    using Clock = std::chrono::steady_clock;
    // The best time of one read of the body over a few rounds.
    const auto best_of = [&](auto read) {
        double best = 1e300;
        for (int round = 0; round < 5; ++round) {
            // Five rounds of 40 reads each; the result is the lowest round average. A round of 40
            // reads taking 80 ms counts as 2 ms.
            const int reps = 40;
            const auto t0 = Clock::now();
            for (int i = 0; i < reps; ++i) read();
            best = std::min(best, std::chrono::duration<double>(Clock::now() - t0).count() / reps);
        }
        return best;
    };
    // Each read's record count is added here and printed: 5 × 40 reads × 500 rows per timing,
    // 200000 over both.
    std::size_t rows = 0;
    const double decoded =
        best_of([&] { rows += tessivar_core::json::from_str<std::vector<Row>>(body)->size(); });
    // Read as strictly, keeping the text and where members begin instead of the members
    // (the copy of the body is part of it: the records keep their own).
    const double indexed = best_of(
        [&] { rows += (*tessivar_core::json::index<std::vector<Row>>(body))->records.size(); });
    // Decimal megabytes; for example 2.0 MB read in 4 ms prints 500 MB/s.
    const double mb = static_cast<double>(body.size()) / 1e6;
    std::printf("body %.2f MB, %zu records of %zu members (rows read %zu)\n", mb, first->size(),
                tessivar_core::json::detail::RecordTable<Row>::size, rows);
    std::printf("  decoded into records   best %.3f ms, %.0f MB/s\n", decoded * 1e3, mb / decoded);
    std::printf("  kept as indexed text   best %.3f ms, %.0f MB/s\n", indexed * 1e3, mb / indexed);
    return 0;
}
