/*
 * Tests the JSON text reader, both through parse and through Reader directly. It covers the
 * wording and line and column of each syntax error, the limit of 127 open levels for both parsing
 * and skipping, and how numbers, strings and objects are kept and written back. It also covers the
 * eight-byte string scan and the texts float_text and debug_quote produce for messages. error_of
 * and round_trip turn either outcome into one string, so every case is a single comparison.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tessivar_core/json/read.hpp"

namespace tessivar_core::json {
namespace {

using namespace std::literals;

// A success comes out prefixed with "ok: ", so a text that should fail but parses cannot be
// mistaken for an error message.
std::string error_of(std::string_view text) {
    auto v = parse(text);
    return v ? "ok: " + to_string(*v) : v.error().to_string();
}

// The "error: " prefix keeps a failure from matching an expected written value.
std::string round_trip(std::string_view text) {
    auto v = parse(text);
    return v ? to_string(*v) : "error: " + v.error().to_string();
}

struct Case {
    std::string_view text;
    std::string_view expected;
};

// Every failure names what broke and where the reader stopped: the line, and the bytes
// read on that line (including the byte it was looking at, for a byte it refused).
TEST(JsonReader, SyntaxErrorsAndTheirPositions) {
    const Case cases[] = {
        {"", "EOF while parsing a value at line 1 column 0"},
        {"   ", "EOF while parsing a value at line 1 column 3"},
        {"x", "expected value at line 1 column 1"},
        {"{} x", "trailing characters at line 1 column 4"},
        {"[] []", "trailing characters at line 1 column 4"},
        {"[1,]", "trailing comma at line 1 column 4"},
        {"[1, ]", "trailing comma at line 1 column 5"},
        {"{\"a\":1,}", "trailing comma at line 1 column 8"},
        {"{1:2}", "key must be a string at line 1 column 2"},
        {"{,}", "key must be a string at line 1 column 2"},
        {"[,1]", "expected value at line 1 column 2"},
        {"[1 2]", "expected `,` or `]` at line 1 column 4"},
        {"{\"a\" 1}", "expected `:` at line 1 column 6"},
        {"{\"a\":1 \"b\":2}", "expected `,` or `}` at line 1 column 8"},
        {"[1,", "EOF while parsing a value at line 1 column 3"},
        {"[1", "EOF while parsing a list at line 1 column 2"},
        {"{", "EOF while parsing an object at line 1 column 1"},
        {"{\"a\":1", "EOF while parsing an object at line 1 column 6"},
        {"{\"a\"", "EOF while parsing an object at line 1 column 4"},
        {"{\"a\":", "EOF while parsing a value at line 1 column 5"},
        {"\"abc", "EOF while parsing a string at line 1 column 4"},
        {"\"a\\x\"", "invalid escape at line 1 column 4"},
        {"\"\\u12\"", "EOF while parsing a string at line 1 column 6"},
        {"\"\\u12x4\"", "invalid escape at line 1 column 7"},
        {"\"\\u12", "EOF while parsing a string at line 1 column 5"},
        {"\"\\ud800\"", "unexpected end of hex escape at line 1 column 8"},
        {"\"\\ud800\\n\"", "unexpected end of hex escape at line 1 column 9"},
        {"\"\\ud800\\u0041\"", "lone leading surrogate in hex escape at line 1 column 13"},
        {"\"\\udc00\"", "lone leading surrogate in hex escape at line 1 column 7"},
        {"\"a\tb\"",
         "control character (\\u0000-\\u001F) found while parsing a string at line 1 column 3"},
        {"\"a\nb\"",
         "control character (\\u0000-\\u001F) found while parsing a string at line 2 column 0"},
        {"\"\xff\"", "invalid unicode code point at line 1 column 2"},
        {"\"\xc3\x28\"", "invalid unicode code point at line 1 column 2"},
        {"\"\xed\xa0\x80\"", "invalid unicode code point at line 1 column 2"},
        {"01", "invalid number at line 1 column 2"},
        {"-", "EOF while parsing a value at line 1 column 1"},
        {"-a", "invalid number at line 1 column 2"},
        {"+1", "expected value at line 1 column 1"},
        {".5", "expected value at line 1 column 1"},
        {"1.", "EOF while parsing a value at line 1 column 2"},
        {"1.x", "invalid number at line 1 column 3"},
        {"1e", "EOF while parsing a value at line 1 column 2"},
        {"1e+x", "invalid number at line 1 column 4"},
        {"1e400", "number out of range at line 1 column 5"},
        {"[-1e400]", "number out of range at line 1 column 7"},
        {"tru", "EOF while parsing a value at line 1 column 3"},
        {"trux", "expected ident at line 1 column 4"},
        {"nul", "EOF while parsing a value at line 1 column 3"},
        {"[\n  1,\n  x]", "expected value at line 3 column 3"},
        {"{\r\n\"a\": tru }", "expected ident at line 2 column 9"},
    };
    for (const auto& c : cases) EXPECT_EQ(error_of(c.text), c.expected) << c.text;
}

// 127 nested lists round-trip, and the 128th opening bracket is refused at column 128. In the
// object case the leading bracket is level one, so the 127th brace would be level 128; it sits
// after 1 + 126 × 5 bytes, at column 632.
TEST(JsonReader, NestingStopsAtTheHundredAndTwentyEighthLevel) {
    const std::string ok = std::string(127, '[') + std::string(127, ']');
    EXPECT_EQ(round_trip(ok), ok);
    EXPECT_EQ(error_of(std::string(128, '[') + std::string(128, ']')),
              "recursion limit exceeded at line 1 column 128");
    std::string objects = "[";
    for (int i = 0; i < 127; ++i) objects += "{\"a\":";
    EXPECT_EQ(error_of(objects), "recursion limit exceeded at line 1 column 632");
    // The limit counts open levels, not all levels met.
    std::string wide;
    // Two hundred siblings, each two levels deep inside the outer list, open 401 brackets but
    // never have more than three open at once.
    for (int i = 0; i < 200; ++i) wide += "[[]],";
    wide = "[" + wide + "1]";
    EXPECT_EQ(round_trip(wide), wide);
}

// Keys are written in byte order and the last duplicate is kept. 5e0 stays a double while -0
// becomes integer 0. Integers beyond the u64 or i64 range become doubles, and 1e-400 underflows to
// zero instead of failing as 1e400 does.
TEST(JsonReader, ValuesKeepTheirKinds) {
    const Case cases[] = {
        {" {\"b\":1,\"a\":2} ", "{\"a\":2,\"b\":1}"},
        {"{\"a\":1,\"a\":2}", "{\"a\":2}"},
        {"{\"\":0,\"B\":0,\"a\":0,\"\xc3\xa9\":0}", "{\"\":0,\"B\":0,\"a\":0,\"\xc3\xa9\":0}"},
        {"[5,5.0,5e0,-5,-0,0]", "[5,5.0,5.0,-5,0,0]"},
        {"[18446744073709551615,18446744073709551616]",
         "[18446744073709551615,1.8446744073709552e+19]"},
        {"[-9223372036854775808,-9223372036854775809]",
         "[-9223372036854775808,-9.223372036854776e+18]"},
        {"[1e-400,-1e-400,0.1,1E2]", "[0.0,-0.0,0.1,100.0]"},
        {"[true,false,null]", "[true,false,null]"},
        {"\"a\\\"\\\\\\/\\b\\f\\n\\r\\t\\u0041\\u00e9\\ud83d\\ude00\"",
         "\"a\\\"\\\\/\\b\\f\\n\\r\\tA\xc3\xa9\xf0\x9f\x98\x80\""},
        {"\"\\u0000\\u001f\"", "\"\\u0000\\u001f\""},
        {"\t\r\n []\n", "[]"},
        {"{\"a\":{\"c\":[],\"b\":{}}}", "{\"a\":{\"b\":{},\"c\":[]}}"},
    };
    for (const auto& c : cases) EXPECT_EQ(round_trip(c.text), c.expected) << c.text;

    // Non-negative integers are kept as unsigned, negative ones as signed, and anything with a
    // fraction as a double.
    auto v = parse("[1,-1,1.5,\"s\"]");
    ASSERT_TRUE(v);
    const auto& a = v->as_array();
    EXPECT_TRUE(a[0].is_uint());
    EXPECT_TRUE(a[1].is_int());
    EXPECT_TRUE(a[2].is_double());
    EXPECT_TRUE(a[3].is_string());
}

TEST(JsonReader, LongStringsAndEscapesAcrossTheFastPath) {
    // Escapes, multi-byte characters and the closing quote at every offset of the
    // eight-byte scan.
    for (std::size_t pad = 0; pad < 20; ++pad) {
        const std::string p(pad, 'x');
        EXPECT_EQ(round_trip("\"" + p + "\""), "\"" + p + "\"");
        EXPECT_EQ(round_trip("\"" + p + "\\n" + p + "\""), "\"" + p + "\\n" + p + "\"");
        EXPECT_EQ(round_trip("\"" + p + "\xe2\x82\xac" + p + "\""),
                  "\"" + p + "\xe2\x82\xac" + p + "\"");
        // The column counts the opening quote, the pad bytes and the refused control byte: with
        // pad 3 it is 5.
        EXPECT_EQ(error_of("\"" + p + "\x01\""),
                  "control character (\\u0000-\\u001F) found while parsing a string at line 1 "
                  "column " +
                      std::to_string(pad + 2));
    }
}

TEST(JsonReader, SkippedValuesAreCheckedAndLimited) {
    const auto nest = [](int levels) {
        return std::string(levels, '[') + std::string(levels, ']');
    };
    // A skip over 127 levels succeeds and leaves the comma as the next byte for peek.
    const std::string deep = nest(127) + " ,";
    Reader r(deep);
    EXPECT_TRUE(r.skip_value());
    EXPECT_EQ(r.peek(), ',');
    // Levels count from where the skip starts, and each skip gives its own back.
    const std::string two = "[" + nest(126) + "," + nest(126) + "]";
    Reader in(two);
    ASSERT_TRUE(in.enter());
    bool first = true;
    for (int i = 0; i < 2; ++i) {
        ASSERT_EQ(in.next_element(first), Next::Item);
        EXPECT_TRUE(in.skip_value()) << in.error().to_string();
    }
    EXPECT_EQ(in.next_element(first), Next::End);
    // Here the outer level plus 127 makes 128, so the skip fails at the 128th bracket, column 128.
    const std::string over = "[" + nest(127) + "]";
    Reader deeper(over);
    ASSERT_TRUE(deeper.enter());
    first = true;
    ASSERT_EQ(deeper.next_element(first), Next::Item);
    EXPECT_FALSE(deeper.skip_value());
    EXPECT_EQ(deeper.error().to_string(), "recursion limit exceeded at line 1 column 128");

    // A skip reports the same message and position that parse would.
    const Case bad[] = {
        {"[1,]", "trailing comma at line 1 column 4"},
        {"{\"a\":1,}", "trailing comma at line 1 column 8"},
        {"{\"a\" 1}", "expected `:` at line 1 column 6"},
        {"[1}", "expected `,` or `]` at line 1 column 3"},
        {"{\"a\":[}", "expected value at line 1 column 7"},
        {"[\"\\q\"]", "invalid escape at line 1 column 4"},
        {"[1", "EOF while parsing a list at line 1 column 2"},
        {"[[{\"a\":[]}]", "EOF while parsing a list at line 1 column 11"},
    };
    for (const auto& c : bad) {
        Reader s(c.text);
        EXPECT_FALSE(s.skip_value()) << c.text;
        EXPECT_EQ(s.error().to_string(), c.expected) << c.text;
    }
    // Skipping checks the grammar of numbers, not their range.
    Reader big("1e400");
    // 1e400 passes here, though parse rejects it as out of range.
    EXPECT_TRUE(big.skip_value());
}

TEST(JsonReader, DescribesWhatItFound) {
    EXPECT_EQ(float_text(1.0), "1.0");
    EXPECT_EQ(float_text(-0.0), "-0.0");
    EXPECT_EQ(float_text(1.5), "1.5");
    EXPECT_EQ(float_text(12.25), "12.25");
    EXPECT_EQ(float_text(0.001234), "0.001234");
    EXPECT_EQ(float_text(1e-7), "1e-7");
    EXPECT_EQ(float_text(1.5e-7), "1.5e-7");
    EXPECT_EQ(float_text(1e15), "1000000000000000.0");
    EXPECT_EQ(float_text(1e16), "1e16");
    EXPECT_EQ(float_text(1.8446744073709552e19), "1.8446744073709552e19");
    EXPECT_EQ(debug_quote("a\"b\\c\td\r\n\0e\x1b\xc3\xa9"sv),
              std::string("\"a\\\"b\\\\c\\td\\r\\n\\0e\\u{1b}\xc3\xa9\""));
    // A combining mark after a letter is escaped rather than printed.
    EXPECT_EQ(debug_quote("a\xcc\x81"), "\"a\\u{301}\"");
}

TEST(JsonDescribe, QuotedTextEscapesWhatCannotBePrintedAndCombiningMarks) {
    struct Row {
        std::string_view text;
        std::string_view quoted;
    };
    const Row rows[] = {
        {"\x7f", "\"\\u{7f}\""},
        {"\xc2\xa0", "\"\\u{a0}\""},             // no-break space: a separator
        {"\xcd\xb8", "\"\\u{378}\""},            // unassigned
        {"\xe2\x80\x8c", "\"\\u{200c}\""},       // zero-width non-joiner: format, extends
        {"\xe2\x80\xa8", "\"\\u{2028}\""},       // line separator
        {"\xef\xbe\x9e", "\"\\u{ff9e}\""},       // a letter that extends a grapheme
        {"\xf0\x9f\x8f\xbb", "\"\\u{1f3fb}\""},  // emoji modifier
        {"\xf3\xa0\x80\xa0", "\"\\u{e0020}\""},  // tag
        {" '\xe4\xb8\xad\xf0\x9f\x98\x80", "\" '\xe4\xb8\xad\xf0\x9f\x98\x80\""},
    };
    // Each row is traced by its expected text, so a failure names the code point involved.
    for (const Row& row : rows) {
        SCOPED_TRACE(row.quoted);
        EXPECT_EQ(debug_quote(row.text), row.quoted);
    }
}

}  // namespace
}  // namespace tessivar_core::json
