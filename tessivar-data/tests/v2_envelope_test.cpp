/*
 * Checks how the v2 response wrappers read and write. Page<T> holds a `data` list and a
 * `pagination` block, and Envelope<T> holds one `data` member. Each is read either as a JSON
 * object, with members in any order, or as a JSON array, with values in field order. The small
 * record Row, registered through record_fields, is the data type in most cases. read_page and
 * read_envelope turn each read into one comparable line, either a summary or the reader's error
 * text with its line and column, so every case is one table row. The file ends with the key order
 * in which Pagination is written and with the comma join helper `joined`.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tessivar_core/json/read.hpp"
#include "tessivar_data/v2/envelope.hpp"

namespace v2_envelope_test {

// Row has a required text `id` and an optional integer `n`; an absent or null `n` reads as none
// and is written as null.
struct Row {
    std::string id;
    std::optional<std::int64_t> n;
};

}  // namespace v2_envelope_test

// The specialisation sits at namespace scope so that it specialises the variable template in
// tessivar_core::json. The order of the fields fixes the array form: ["b",2] reads as id "b" and n
// 2. "Row" is the name quoted in errors such as "expected struct Row".
template <>
inline constexpr auto tessivar_core::json::record_fields<v2_envelope_test::Row> =
    fields("Row", field("id", &v2_envelope_test::Row::id), field("n", &v2_envelope_test::Row::n));

namespace v2_envelope_test {
namespace {

namespace json = tessivar_core::json;
using namespace tessivar_data::v2::envelope;

// "ok rows=N next=C" for a page read, or the reader's message with its place.
std::string read_page(const std::string& body) {
    // from_str yields either the page or an error whose to_string appends "at line L column C".
    auto page = json::from_str<Page<Row>>(body);
    if (!page) return page.error().to_string();
    std::string out = "ok rows=" + std::to_string(page->data.size());
    for (const Row& row : page->data) out += " " + row.id;
    const Pagination& p = page->pagination;
    out += " limit=" + std::to_string(p.limit) + " offset=" + std::to_string(p.offset) +
           " has_more=" + (p.has_more ? "true" : "false");
    // A none cursor prints as next=none and an empty cursor as next="", so the two stay distinct.
    out += p.next_cursor ? " next=\"" + *p.next_cursor + "\"" : std::string(" next=none");
    return out;
}

TEST(V2Page, ReadsObjectAndArrayFormsWithTheReadersTexts) {
    struct Case {
        const char* body;
        const char* expected;
    };
    // A missing member is reported at the column of the closing brace, once the whole object has
    // been seen: in {"data":[]} that is column 11. A duplicate key is reported as soon as the
    // second key is read, at column 17, before its value. Unknown members such as "x" are skipped
    // whatever they hold. In the array form the page is [data, [limit, offset, has_more,
    // next_cursor]].
    const Case cases[] = {
        // Member order is free; null and absent cursors are none.
        {R"({"pagination":{"limit":50,"offset":0,"has_more":false,"next_cursor":null},"data":[]})",
         "ok rows=0 limit=50 offset=0 has_more=false next=none"},
        {R"({"data":[],"pagination":{"limit":5,"offset":10,"has_more":true}})",
         "ok rows=0 limit=5 offset=10 has_more=true next=none"},
        {R"({"data":[{"id":"a"},["b",2]],"pagination":{"limit":2,"offset":0,"has_more":true,"next_cursor":"c2"},"x":{"y":[1]}})",
         "ok rows=2 a b limit=2 offset=0 has_more=true next=\"c2\""},
        {R"({"data":[],"pagination":{"limit":1,"offset":0,"has_more":false,"next_cursor":""}})",
         "ok rows=0 limit=1 offset=0 has_more=false next=\"\""},
        {"[[],[50,0,false,null]]", "ok rows=0 limit=50 offset=0 has_more=false next=none"},
        {" [[], [4294967295, 0, true, \"c\"]] \n",
         "ok rows=0 limit=4294967295 offset=0 has_more=true next=\"c\""},
        // Missing members, named in declaration order.
        {R"({"data":[]})", "missing field `pagination` at line 1 column 11"},
        {"{}", "missing field `data` at line 1 column 2"},
        {R"({"data":[],"pagination":{"has_more":true}})",
         "missing field `limit` at line 1 column 41"},
        {R"({"data":[],"pagination":{"limit":1,"offset":2}})",
         "missing field `has_more` at line 1 column 46"},
        {R"({"data":[],"data":[],"pagination":{}})", "duplicate field `data` at line 1 column 17"},
        // Member values.
        {R"({"data":[],"pagination":{"limit":-1,"offset":0,"has_more":true}})",
         "invalid value: integer `-1`, expected u32 at line 1 column 35"},
        {R"({"data":[],"pagination":{"limit":4294967296,"offset":0,"has_more":true}})",
         "invalid value: integer `4294967296`, expected u32 at line 1 column 43"},
        {R"({"data":[],"pagination":{"limit":50.5,"offset":0,"has_more":true}})",
         "invalid type: floating point `50.5`, expected u32 at line 1 column 37"},
        {R"({"data":[],"pagination":{"limit":"50","offset":0,"has_more":true}})",
         "invalid type: string \"50\", expected u32 at line 1 column 37"},
        {R"({"data":null,"pagination":{}})",
         "invalid type: null, expected a sequence at line 1 column 12"},
        {R"({"data":[{"id":1}],"pagination":{}})",
         "invalid type: integer `1`, expected a string at line 1 column 16"},
        {"null", "invalid type: null, expected struct Page at line 1 column 4"},
        {R"({"data":[],"pagination":null})",
         "invalid type: null, expected struct Pagination at line 1 column 28"},
        // Array forms too short or too long.
        {"[[],[50,0,false]]",
         "invalid length 3, expected struct Pagination with 4 elements at line 1 column 16"},
        {"[[]]", "invalid length 1, expected struct Page with 2 elements at line 1 column 4"},
        {"[[],[50,0,false,null],1]", "trailing characters at line 1 column 23"},
        {R"({"data":[],"pagination":[1,2,true,null]} x)",
         "trailing characters at line 1 column 42"},
    };
    // `limit` is a u32, so 4294967295 reads and 4294967296 is refused as a value, while a fraction
    // or a string is refused as a type. An array form with one element too many is reported as
    // trailing characters at the extra element, not as a length error.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(read_page(c.body), c.expected);
    }
}

// "ok <data as JSON>" for an envelope read, or the reader's message with its place.
template <class T>
std::string read_envelope(const std::string& body) {
    // Only the data is written back through to_value, so the summary shows how each kind of data
    // reads, including null for an absent optional member.
    auto envelope = json::from_str<Envelope<T>>(body);
    if (!envelope) return envelope.error().to_string();
    return "ok " + json::to_string(json::to_value(envelope->data));
}

TEST(V2Envelope, ReadsEachKindOfData) {
    struct Case {
        std::string (*read)(const std::string&);
        const char* body;
        const char* expected;
    };
    // Taking the address of each instantiation gives one function pointer type, so records,
    // optional records and lists share a single table.
    auto* record = &read_envelope<Row>;
    auto* optional = &read_envelope<std::optional<Row>>;
    auto* list = &read_envelope<std::vector<Row>>;
    // For Envelope the array form is [data]. ["id-only-row"] fails because its one element must be
    // a Row, while [{"id":"a","n":null}] reads. Keys match by exact case, so "Data" leaves `data`
    // missing, reported at the closing brace in column 19. An empty body fails at column 0. The
    // array form still needs its one element even when data is optional, so "[]" fails for a
    // record and for an optional record alike.
    const Case cases[] = {
        {record, R"({"data":{"id":"a","n":1},"more":{"x":[1,{"y":[]}]}})",
         R"(ok {"id":"a","n":1})"},
        {record, R"(["id-only-row"])",
         "invalid type: string \"id-only-row\", expected struct Row at line 1 column 14"},
        {record, R"([{"id":"a","n":null}])", R"(ok {"id":"a","n":null})"},
        {record, "{\"data\":{\"id\":\"a\"}}\n", R"(ok {"id":"a","n":null})"},
        {record, R"({"data":null})", "invalid type: null, expected struct Row at line 1 column 12"},
        {record, "{}", "missing field `data` at line 1 column 2"},
        {record, R"({"Data":{"id":"a"}})", "missing field `data` at line 1 column 19"},
        {record, R"({"data":{"id":"a"},"data":{"id":"a"}})",
         "duplicate field `data` at line 1 column 25"},
        {record, "[]",
         "invalid length 0, expected struct Envelope with 1 element at line 1 column 2"},
        {record, R"({"data":{"id":"a"}} x)", "trailing characters at line 1 column 21"},
        {record, "", "EOF while parsing a value at line 1 column 0"},
        {record, "null", "invalid type: null, expected struct Envelope at line 1 column 4"},
        // An optional record: absent or null data is none.
        {optional, "{}", "ok null"},
        {optional, R"({"data":null})", "ok null"},
        {optional, R"({"other":1})", "ok null"},
        {optional, R"({"data":{"id":"b"}})", R"(ok {"id":"b","n":null})"},
        {optional, "[]",
         "invalid length 0, expected struct Envelope with 1 element at line 1 column 2"},
        // A list: empty is an answer, null is not.
        {list, R"({"data":[]})", "ok []"},
        {list, R"({"data":null})", "invalid type: null, expected a sequence at line 1 column 12"},
        {list, R"({"data":[{"id":"a"},{"id":"b"}]})",
         R"(ok [{"id":"a","n":null},{"id":"b","n":null}])"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.body);
        EXPECT_EQ(c.read(c.body), c.expected);
    }
}

// Members are written in key order, not field order. The aggregate is built as limit, offset,
// has_more, next_cursor but is written as has_more, limit, next_cursor, offset. A none cursor is
// written as null rather than left out.
TEST(V2Pagination, WritesAllFourMembersInKeyOrder) {
    EXPECT_EQ(json::to_string(json::to_value(Pagination{50, 0, true, std::nullopt})),
              R"({"has_more":true,"limit":50,"next_cursor":null,"offset":0})");
    // The largest u32 is written in full, matching the largest value the reader accepts.
    EXPECT_EQ(json::to_string(json::to_value(Pagination{4294967295u, 7, false, "c"})),
              R"({"has_more":false,"limit":4294967295,"next_cursor":"c","offset":7})");
}

// A list of texts joined for one query pair: an empty list and a list of one empty
// text give none, two empty texts give ",".
TEST(V2Joined, JoinsWithCommasAndLeavesOutAnEmptyJoin) {
    struct Case {
        std::vector<std::string> items;
        std::optional<std::string> expected;
    };
    // Items are joined exactly as they are, with no escaping or trimming. An item holding a comma,
    // like "b,c", cannot be told apart from two items in the result, and spaces and repeats are
    // kept.
    const Case cases[] = {
        {{}, std::nullopt},
        {{""}, std::nullopt},
        {{"", ""}, ","},
        {{"a"}, "a"},
        {{"a", "b,c", " d "}, "a,b,c, d "},
        {{"x", "x"}, "x,x"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(joined(c.items), c.expected);
    }
}

}  // namespace
}  // namespace v2_envelope_test
