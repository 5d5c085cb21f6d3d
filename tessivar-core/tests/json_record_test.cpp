/*
 * Tests reading and writing records described by record_fields. In the object form members come by
 * key in any order and unknown keys are skipped; in the array form they come by position. It
 * checks missing, duplicate and mistyped members, with the position of the first failure, along
 * with defaulted members, keys written under another name, members with their own codec, and
 * integer width and sign checks. It also checks byte-ordered writing and how open levels count
 * across records, lists and skipped values. outcome turns each read into the written JSON or the
 * error text, and check compares a list of such cases.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tessivar_core/json/read.hpp"

namespace tessivar_core::json::test {

// Named MarketToken in errors; in the array form its four members come in table order, as in
// ["u","p",null,true].
struct Token {
    std::string token_id;
    std::string outcome;
    std::optional<std::string> price;
    std::optional<bool> winner;
};

// Nine members, hence "with 9 elements" in array-form errors; only tokens and tags are defaulted.
struct Item {
    std::string id;
    std::optional<std::string> slug;
    std::vector<Token> tokens;
    // Holds any object; a repeated key keeps its last value, and members are written back in byte
    // order of their keys.
    std::optional<Object> rewards;
    std::optional<double> volume;
    std::string question;
    std::vector<std::string> tags;
    std::optional<std::int64_t> count;
    std::optional<bool> active;
};

struct Price {
    std::string price;
};

// Both optional members are defaulted, so the array form may stop right after id.
struct Related {
    std::string id;
    std::optional<std::uint64_t> tag_id;
    std::optional<std::int64_t> rank;
};

// Every member has a default, so both [] and {} read.
struct Flags {
    bool creator = false;
    bool mod = false;
};

// Read under the camel-case keys, written under the snake-case ones.
struct Builder {
    std::uint64_t active_users = 0;
    std::optional<std::string> logo;
};

// One member per integer width and sign, plus a double, to exercise range and type errors.
struct Numbers {
    std::uint32_t u32 = 0;
    std::int32_t i32 = 0;
    std::uint64_t u64 = 0;
    std::int64_t i64 = 0;
    double f64 = 0;
};

// Keeps any JSON value; the nesting test uses it as a record whose brace is one level of its own.
struct Raw {
    std::optional<Value> raw;
};

// A member with rules of its own: any string kept as it is, an integer as its digits.
struct TextOrInteger {
    // The whole value is read first, so a syntax error inside it keeps the reader's own message;
    // only then is its kind checked. Strings are kept as they came, values read as unsigned
    // integers become their digits, and anything else fails through r.fail after the value. For
    // {"minimum_tick_size":null} that is column 25, the last byte of null.
    static bool read(Reader& r, std::string& out) {
        Value v;
        if (!r.read_value(v)) return false;
        if (v.is_string()) {
            out = v.as_string();
        } else if (v.is_uint()) {
            out = std::to_string(v.as_uint());
        } else {
            return r.fail("expected string or integer");
        }
        return true;
    }
    // Writes the text back as a JSON string, so a 1 read as a number comes out as "1".
    static Value write(const std::string& s) { return Value(s); }
};

struct Tick {
    std::string size;
    std::optional<std::string> label;
};

// Keys whose byte order differs from their table order: upper case before lower, a
// prefix before its extension, a byte above 0x7F last.
struct Ordered {
    int zeta = 0;
    int ab = 0;
    int a = 0;
    int high = 0;
    int upper = 0;
};

}  // namespace tessivar_core::json::test

namespace tessivar_core::json {
using namespace test;

// The name given to fields appears in messages such as "expected struct MarketToken".
template <>
inline constexpr auto record_fields<Token> = fields("MarketToken",
                                                    field("tokenId", &Token::token_id),
                                                    field("outcome", &Token::outcome),
                                                    field("price", &Token::price),
                                                    field("winner", &Token::winner));
// An optional member without defaulted may be left out of an object and then writes null, but in
// the array form it still needs its position.
template <>
inline constexpr auto record_fields<Item> =
    fields("Item", field("id", &Item::id), field("slug", &Item::slug),
           field("tokens", &Item::tokens, defaulted), field("rewards", &Item::rewards),
           field("volume", &Item::volume), field("question", &Item::question),
           field("tags", &Item::tags, defaulted), field("count", &Item::count),
           field("active", &Item::active));
template <>
inline constexpr auto record_fields<Price> = fields("PriceResponse", field("price", &Price::price));
// Because tagID and rank are defaulted, ["x"] reads, and ["x",null,-3] sets rank alone.
template <>
inline constexpr auto record_fields<Related> = fields("RelatedTag", field("id", &Related::id),
                                                      field("tagID", &Related::tag_id, defaulted),
                                                      field("rank", &Related::rank, defaulted));
template <>
inline constexpr auto record_fields<Flags> = fields("UserInfo",
                                                    field("creator", &Flags::creator, defaulted),
                                                    field("mod", &Flags::mod, defaulted));
// written_as changes only the written key; the input must still use activeUsers, so
// {"active_users":3} reports it missing.
template <>
inline constexpr auto record_fields<Builder> = fields(
    "BuilderRanking", field("activeUsers", &Builder::active_users, written_as("active_users")),
    field("builderLogo", &Builder::logo, written_as("builder_logo")));
template <>
inline constexpr auto record_fields<Numbers> = fields("Numbers", field("u32", &Numbers::u32),
                                                      field("i32", &Numbers::i32),
                                                      field("u64", &Numbers::u64),
                                                      field("i64", &Numbers::i64),
                                                      field("f64", &Numbers::f64));
template <>
inline constexpr auto record_fields<Raw> = fields("Raw", field("raw", &Raw::raw));
// minimum_tick_size goes through TextOrInteger; label uses the ordinary optional-string codec
// named explicitly, read as label and written as name.
template <>
inline constexpr auto record_fields<Tick> = fields(
    "TickSizeResponse", field("minimum_tick_size", &Tick::size, with<TextOrInteger>),
    field("label", &Tick::label, with<Codec<std::optional<std::string>>>, written_as("name")));

template <>
inline constexpr auto record_fields<Ordered> = fields("Ordered", field("zeta", &Ordered::zeta),
                                                      field("ab", &Ordered::ab),
                                                      field("a", &Ordered::a),
                                                      field("\xC3\xA9", &Ordered::high),
                                                      field("Zeta", &Ordered::upper));

namespace {

struct Case {
    std::string_view text;
    std::string_view expected;  // the written record, or the error text
};

// Reads the text as T and gives the compact JSON of the written record, or the error.
template <class T>
std::string outcome(std::string_view text) {
    // The written form, not the struct, is compared, so defaults and renamed keys show up in the
    // expectation.
    auto r = from_str<T>(text);
    return r ? to_string(to_value(*r)) : r.error().to_string();
}

template <class T>
void check(const std::vector<Case>& cases) {
    for (const auto& c : cases) EXPECT_EQ(outcome<T>(c.text), c.expected) << c.text;
}

// Written form of an Item read from only id and question: keys in byte order, optional members
// null and the defaulted lists empty.
constexpr std::string_view kMinimalItem =
    R"({"active":null,"count":null,"id":"1","question":"q","rewards":null,"slug":null,)"
    R"("tags":[],"tokens":[],"volume":null})";

// A missing member is reported at the closing brace, which is byte 25 in
// {"ID":"1","question":"q"}. A duplicate is reported at the closing quote of its second key,
// column 14 in {"id":"1","id":"1"}.
TEST(JsonRecord, ObjectForm) {
    const std::string minimal(kMinimalItem);
    check<Item>({
        {R"({"id":"1","question":"q"})", minimal},
        {R"({"question":"q","id":"1"})", minimal},
        // Keys the record does not name are read and dropped, however often they come.
        {R"({"x":[{"y":[1,{"z":null}]}],"id":"1","x":2,"question":"q","X":"s"})", minimal},
        // Keys are compared once their escapes are resolved, byte for byte.
        {R"({"\u0069d":"1","question":"q"})", minimal},
        {R"({"ID":"1","question":"q"})", "missing field `id` at line 1 column 25"},
        {"{}", "missing field `id` at line 1 column 2"},
        {R"({"question":"q"})", "missing field `id` at line 1 column 16"},
        {R"({"id":"1"})", "missing field `question` at line 1 column 10"},
        {"{\n  \"id\": \"1\"\n}\n", "missing field `question` at line 3 column 1"},
        // A second mention fails at its key, also when the first value was null.
        {R"({"question":"q","slug":null,"slug":"s"})",
         "duplicate field `slug` at line 1 column 34"},
        {R"({"id":"1","id":"1"})", "duplicate field `id` at line 1 column 14"},
        {R"({"id":"1","id"})", "duplicate field `id` at line 1 column 15"},
        // Value kinds are never converted.
        {R"({"id":1,"question":"q"})",
         "invalid type: integer `1`, expected a string at line 1 column 7"},
        {R"({"id":null,"question":"q"})",
         "invalid type: null, expected a string at line 1 column 10"},
        {R"({"id":"1","question":"q","volume":"12"})",
         "invalid type: string \"12\", expected f64 at line 1 column 38"},
        {R"({"id":"1","question":"q","count":3.5})",
         "invalid type: floating point `3.5`, expected i64 at line 1 column 36"},
        {R"({"id":"1","question":"q","active":"true"})",
         "invalid type: string \"true\", expected a boolean at line 1 column 40"},
        {R"({"id":"1","question":"q","tokens":null})",
         "invalid type: null, expected a sequence at line 1 column 38"},
        {R"({"id":"1","question":"q","tags":"a"})",
         "invalid type: string \"a\", expected a sequence at line 1 column 35"},
        {R"({"id":"1","question":"q","rewards":[]})",
         "invalid type: sequence, expected a map at line 1 column 35"},
        // The first failure in text order wins over a missing member.
        {R"({"count":"x"})", "invalid type: string \"x\", expected i64 at line 1 column 12"},
    });
}

// The integer read into the double volume comes back as 12.0. rewards keeps its nested values, its
// keys are written sorted at every depth, and its repeated b keeps 2.
TEST(JsonRecord, MembersAreWrittenBackWhole) {
    auto item = from_str<Item>(
        R"({"id":"1","question":"q","volume":12,"count":-3,"active":false,"slug":"s",)"
        R"("tags":["b","a"],"rewards":{"b":1,"a":[1.5,{"d":null,"c":true}],"b":2}})");
    ASSERT_TRUE(item) << item.error().to_string();
    EXPECT_EQ(item->volume, 12.0);
    EXPECT_EQ(item->count, -3);
    EXPECT_EQ(to_string(to_value(*item)),
              R"({"active":false,"count":-3,"id":"1","question":"q",)"
              R"("rewards":{"a":[1.5,{"c":true,"d":null}],"b":2},"slug":"s","tags":["b","a"],)"
              R"("tokens":[],"volume":12.0})");

    check<Item>({
        {R"({"id":"1","question":"q","rewards":{}})",
         R"({"active":null,"count":null,"id":"1","question":"q","rewards":{},"slug":null,)"
         R"("tags":[],"tokens":[],"volume":null})"},
        {R"({"id":"1","question":"q","rewards":null,"volume":null})", std::string(kMinimalItem)},
    });
}

TEST(JsonRecord, WrittenMembersAreInByteOrderOfTheirKeys) {
    // The table gives zeta, ab, a, the two-byte key and Zeta; written, they come out as Zeta, a,
    // ab, zeta, then the two-byte key.
    const Value written = to_value(Ordered{1, 2, 3, 4, 5});
    EXPECT_EQ(to_string(written), "{\"Zeta\":5,\"a\":3,\"ab\":2,\"zeta\":1,\"\xC3\xA9\":4}");
    const Object& object = written.as_object();
    // Equality here ignores the order the members were given in.
    EXPECT_EQ(object, Object::from_members(
                          {{"zeta", 1}, {"ab", 2}, {"a", 3}, {"\xC3\xA9", 4}, {"Zeta", 5}}));
    // Every key met while iterating must also be found by lookup, with the same value.
    for (const auto& [key, value] : object) {
        const Value* found = object.find(key);
        ASSERT_NE(found, nullptr) << key;
        EXPECT_EQ(*found, value);
    }
}

// Nested records read in either form. ["t","o"] stops before price, the third member, so it
// reports length 2; a fifth element after four members counts as trailing.
TEST(JsonRecord, NestedRecordsAndLists) {
    check<Item>({
        {R"({"id":"1","question":"q","tokens":[{"tokenId":"t","outcome":"o"},["u","p",null,true]]})",
         R"({"active":null,"count":null,"id":"1","question":"q","rewards":null,"slug":null,)"
         R"("tags":[],"tokens":[{"outcome":"o","price":null,"tokenId":"t","winner":null},)"
         R"({"outcome":"p","price":null,"tokenId":"u","winner":true}],"volume":null})"},
        {R"({"id":"1","question":"q","tokens":[{"tokenId":"t"}]})",
         "missing field `outcome` at line 1 column 50"},
        {R"({"id":"1","question":"q","tokens":["t"]})",
         "invalid type: string \"t\", expected struct MarketToken at line 1 column 38"},
        {R"({"id":"1","question":"q","tokens":[null]})",
         "invalid type: null, expected struct MarketToken at line 1 column 39"},
        {R"({"id":"1","question":"q","tokens":[["t","o"]]})",
         "invalid length 2, expected struct MarketToken with 4 elements at line 1 column 44"},
        {R"({"id":"1","question":"q","tokens":[["t","o",null,true,1]]})",
         "trailing characters at line 1 column 55"},
    });
    // One bad element fails the whole list.
    check<std::vector<Item>>({
        {"[]", "[]"},
        {" [ ] ", "[]"},
        {R"([{"id":"1","question":"q"},{"id":"2"}])",
         "missing field `question` at line 1 column 37"},
        {"{}", "invalid type: map, expected a sequence at line 1 column 0"},
        {"null", "invalid type: null, expected a sequence at line 1 column 4"},
        {"[] x", "trailing characters at line 1 column 4"},
    });
}

// The reported length is the position of the first missing member without a default. ["1","s"]
// lets tokens default and stops at rewards, position 3; ["1",null,[],null,null,"q"] lets tags
// default and stops at count, position 7.
TEST(JsonRecord, ArrayForm) {
    check<Item>({
        {R"(["1","s",[],{},1,"q",["a"],2,true])",
         R"({"active":true,"count":2,"id":"1","question":"q","rewards":{},"slug":"s",)"
         R"("tags":["a"],"tokens":[],"volume":1.0})"},
        // Members with a default take it when the array has ended; the next one without
        // a default is reported by its position.
        {R"(["1","s"])",
         "invalid length 3, expected struct Item with 9 elements at line 1 column 9"},
        {R"(["1",null,[],null,null,"q"])",
         "invalid length 7, expected struct Item with 9 elements at line 1 column 27"},
        {R"(["1",null,[],null,null,"q",[],1])",
         "invalid length 8, expected struct Item with 9 elements at line 1 column 32"},
        {"[]", "invalid length 0, expected struct Item with 9 elements at line 1 column 2"},
        {R"(["1",null,[],null,null,"q",[],1,true,5])", "trailing characters at line 1 column 38"},
        {R"(["1",null,[],null,null,"q",[],1,true,])", "trailing comma at line 1 column 38"},
        {R"(["1",null,[],null,null,"q",[],1,true)", "EOF while parsing a list at line 1 column 36"},
        {R"("x")", "invalid type: string \"x\", expected struct Item at line 1 column 3"},
        {"null", "invalid type: null, expected struct Item at line 1 column 4"},
        {"5", "invalid type: integer `5`, expected struct Item at line 1 column 1"},
        {"true", "invalid type: boolean `true`, expected struct Item at line 1 column 4"},
        {"", "EOF while parsing a value at line 1 column 0"},
    });
    // With one member the message says "element" in the singular; a second element is trailing at
    // its first byte, column 6.
    check<Price>({
        {R"(["a"])", R"({"price":"a"})"},
        {"[]", "invalid length 0, expected struct PriceResponse with 1 element at line 1 column 2"},
        {R"(["a","b"])", "trailing characters at line 1 column 6"},
        {R"({"price":"a","x":{"y":[[],{}]}})", R"({"price":"a"})"},
        {R"({"price":0.5})",
         "invalid type: floating point `0.5`, expected a string at line 1 column 12"},
    });
}

// A default applies only once the array has ended. A present null for the plain bool mod is
// refused rather than defaulted.
TEST(JsonRecord, DefaultedMembers) {
    check<Related>({
        {R"(["x"])", R"({"id":"x","rank":null,"tagID":null})"},
        {R"(["x",7])", R"({"id":"x","rank":null,"tagID":7})"},
        {R"(["x",null,-3])", R"({"id":"x","rank":-3,"tagID":null})"},
        {"[]", "invalid length 0, expected struct RelatedTag with 3 elements at line 1 column 2"},
    });
    // A record whose members all have defaults never runs short.
    check<Flags>({
        {"[]", R"({"creator":false,"mod":false})"},
        {"{}", R"({"creator":false,"mod":false})"},
        {R"({"mod":true})", R"({"creator":false,"mod":true})"},
        {R"([true])", R"({"creator":true,"mod":false})"},
        {R"({"mod":null})", "invalid type: null, expected a boolean at line 1 column 11"},
    });
}

TEST(JsonRecord, WrittenUnderAnotherKey) {
    check<Builder>({
        {R"({"activeUsers":3,"builderLogo":null})", R"({"active_users":3,"builder_logo":null})"},
        {R"({"active_users":3})", "missing field `activeUsers` at line 1 column 18"},
    });
}

// A null minimum_tick_size parses but fails the kind check, while [1,} fails inside read_value
// with the reader's message at its brace, column 25.
TEST(JsonRecord, MembersWithTheirOwnCodec) {
    check<Tick>({
        {R"({"minimum_tick_size":"0.010"})", R"({"minimum_tick_size":"0.010","name":null})"},
        {R"({"minimum_tick_size":1,"label":"x"})", R"({"minimum_tick_size":"1","name":"x"})"},
        {R"({"minimum_tick_size":null})", "expected string or integer at line 1 column 25"},
        {R"({"minimum_tick_size":[1,}})", "expected value at line 1 column 25"},
        {R"({"label":"x"})", "missing field `minimum_tick_size` at line 1 column 13"},
    });
}

// A number too large for u64 is read as a double, so u32 reports it as a floating point type
// error. 1e2 counts as floating point though it is whole, and 1e400 fails in the reader before any
// width check.
TEST(JsonRecord, NumbersByWidthAndSign) {
    constexpr std::string_view base = R"("u32":0,"i32":0,"u64":0,"i64":0,"f64":0)";
    const auto with = [&](std::string_view member) {
        return "{" + std::string(member) + "," + std::string(base) + "}";
    };
    const auto error = [&](std::string_view member, std::string_view message) {
        // The column is the last byte of the value: "u32":-1 is 8 bytes, so after the brace it
        // ends at column 9.
        return std::string(message) + " at line 1 column " + std::to_string(member.size() + 1);
    };
    const std::pair<std::string_view, std::string_view> bad[] = {
        {R"("u32":4294967296)", "invalid value: integer `4294967296`, expected u32"},
        {R"("u32":-1)", "invalid value: integer `-1`, expected u32"},
        {R"("u32":1.0)", "invalid type: floating point `1.0`, expected u32"},
        {R"("u32":1e2)", "invalid type: floating point `100.0`, expected u32"},
        {R"("u32":"5")", "invalid type: string \"5\", expected u32"},
        {R"("u32":18446744073709551616)",
         "invalid type: floating point `1.8446744073709552e19`, expected u32"},
        {R"("u32":1e400)", "number out of range"},
        {R"("i32":-2147483649)", "invalid value: integer `-2147483649`, expected i32"},
        {R"("i32":2147483648)", "invalid value: integer `2147483648`, expected i32"},
        {R"("u64":-5)", "invalid value: integer `-5`, expected u64"},
        {R"("i64":9223372036854775808)",
         "invalid value: integer `9223372036854775808`, expected i64"},
        {R"("f64":"0.5")", "invalid type: string \"0.5\", expected f64"},
        {R"("f64":1e400)", "number out of range"},
        {R"("f64":null)", "invalid type: null, expected f64"},
    };
    for (const auto& [member, message] : bad) {
        // The failing member comes first, so its position is its own length plus the brace.
        EXPECT_EQ(outcome<Numbers>(with(member)), error(member, message)) << member;
    }
    // The extreme values of each width read and are written back sorted, with -1 read into f64
    // written as -1.0.
    check<Numbers>({
        {R"({"u32":4294967295,"i32":-2147483648,"u64":18446744073709551615,)"
         R"("i64":-9223372036854775808,"f64":-1})",
         R"({"f64":-1.0,"i32":-2147483648,"i64":-9223372036854775808,)"
         R"("u32":4294967295,"u64":18446744073709551615})"},
    });
}

// The failure of reading the text as T, or empty when it reads.
template <class T>
std::string failure(std::string_view text) {
    auto r = from_str<T>(text);
    // Empty marks success, which each nesting row expects at its free level.
    return r ? std::string() : r.error().to_string();
}

TEST(JsonRecord, NestingCountsEveryOpenLevelWhereverItSits) {
    struct Nesting {
        std::string_view where;
        // One of the failure instantiations, choosing the type the text is read as.
        std::string (*read)(std::string_view);
        std::string_view before, open, close, after;
        // Levels still left once those around before are counted: the record brace takes one, and
        // a list plus a record take two.
        int free_levels;  // what the levels around `before` leave of the 127
    };
    // The record's own brace, and a list's bracket, are levels of their own.
    const Nesting rows[] = {
        {"arrays under an unnamed key", &failure<Raw>, R"({"other":)", "[", "]", R"(,"raw":null})",
         126},
        {"objects under an unnamed key", &failure<Raw>, R"({"other":)", R"({"k":)", "}",
         R"(,"raw":null})", 126},
        {"an unnamed key of a listed record", &failure<std::vector<Raw>>, R"([{"x":1,"other":)",
         "[", "]", "}]", 125},
        {"arrays under a raw member", &failure<Raw>, R"({"raw":)", "[", "]", "}", 126},
        {"objects under a raw member", &failure<Raw>, R"({"raw":)", R"({"k":)", "}", "}", 126},
        {"the whole answer as a value", &failure<Value>, "", "[", "]", "", 127},
        {"the whole answer as records", &failure<std::vector<Raw>>, "", "[", "]", "", 127},
    };
    // Builds before, then levels copies of open, a 0, as many closes, then after.
    const auto nested = [](const Nesting& row, int levels) {
        std::string text(row.before);
        for (int i = 0; i < levels; ++i) text += row.open;
        text += "0";
        for (int i = 0; i < levels; ++i) text += row.close;
        return text += row.after;
    };
    for (const Nesting& row : rows) {
        SCOPED_TRACE(row.where);
        EXPECT_EQ(row.read(nested(row, row.free_levels)), "");
        // Refused at the bracket or brace that opens one level too many.
        const std::size_t column = row.before.size() + row.free_levels * row.open.size() + 1;
        EXPECT_EQ(row.read(nested(row, row.free_levels + 1)),
                  "recursion limit exceeded at line 1 column " + std::to_string(column));
    }
    // Levels closed before the next opens do not add up.
    std::string wide = R"({"other":[)";
    // Each of the 300 siblings opens 100 levels and closes them before the next one starts, so at
    // most 102 are open at once.
    for (int i = 0; i < 300; ++i) wide += std::string(100, '[') + std::string(100, ']') + ",";
    // The skipped other value is dropped, and only raw is written.
    EXPECT_EQ(outcome<Raw>(wide + R"({}],"raw":1})"), R"({"raw":1})");
}

}  // namespace
}  // namespace tessivar_core::json
