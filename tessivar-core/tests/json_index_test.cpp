#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tessivar_core/json/index.hpp"
#include "tessivar_core/json/read.hpp"

namespace tessivar_core::json::index_test {

struct Leg {
    std::string id;
    std::optional<double> size;
};

// A number sent as text or as a number, kept as text.
struct Loose {
    static bool read(Reader& r, std::string& out) {
        if (r.peek() == '"') return r.read_string(out);
        double d;
        if (!r.read_f64(d)) return false;
        out = float_text(d);
        return true;
    }
    static Value write(const std::string& s) { return Value(s); }
};

struct Row {
    std::string id;
    std::optional<std::string> label;
    std::vector<Leg> legs;
    std::optional<Object> extra;
    std::optional<std::int64_t> count;
    bool flag = true;
    std::string price;
    std::optional<std::string> note;
};

}  // namespace tessivar_core::json::index_test

namespace tessivar_core::json {
using namespace index_test;

template <>
inline constexpr auto record_fields<Leg> = fields("Leg", field("id", &Leg::id),
                                                  field("size", &Leg::size));
template <>
inline constexpr auto record_fields<Row> = fields(
    "Row", field("id", &Row::id), field("label", &Row::label), field("legs", &Row::legs, defaulted),
    field("extra", &Row::extra), field("count", &Row::count), field("flag", &Row::flag, defaulted),
    field("price", &Row::price, defaulted, with<Loose>),
    field("note", &Row::note, defaulted, written_as("remark")));

namespace {

// A record put back together from its kept member texts alone.
template <class T>
T rebuilt(const IndexedRecord& record) {
    using Table = detail::RecordTable<T>;
    T out{};
    for (std::size_t i = 0; i < Table::size; ++i) {
        const std::string_view text = member_text<T>(record, i);
        if (text.empty()) continue;
        Reader r(text);
        EXPECT_TRUE(Table::readers[i](r, out)) << text;
    }
    return out;
}

// Indexing succeeds and fails exactly as decoding does, with the same error; on success
// each record, rebuilt from its member texts or read again from its own text, writes the
// same value as the decoded one.
template <class Shape, class T>
void same_as_decoding(std::string_view text) {
    SCOPED_TRACE(std::string(text));
    const auto decoded = from_str<Shape>(text);
    const auto kept = index<Shape>(std::string(text));
    ASSERT_EQ(decoded.has_value(), kept.has_value());
    if (!decoded) {
        EXPECT_EQ(kept.error(), decoded.error());
        return;
    }
    std::vector<T> records;
    if constexpr (std::is_same_v<Shape, std::vector<T>>) {
        records = *decoded;
    } else if constexpr (std::is_same_v<Shape, std::optional<T>>) {
        if (*decoded) records.push_back(**decoded);
    } else {
        records.push_back(*decoded);
    }
    const Indexed& answer = **kept;
    EXPECT_EQ(answer.is_list, (std::is_same_v<Shape, std::vector<T>>));
    ASSERT_EQ(answer.records.size(), records.size());
    for (std::size_t k = 0; k < records.size(); ++k) {
        const Value expected = to_value(records[k]);
        EXPECT_EQ(to_value(rebuilt<T>(answer.records[k])), expected) << k;
        auto again = from_str<T>(answer.records[k].text);
        ASSERT_TRUE(again.has_value());
        EXPECT_EQ(to_value(*again), expected);
    }
}

constexpr std::string_view kLists[] = {
    // members in any order, whitespace, escapes, keys the record does not name
    R"( [ {"price" : 1.50, "id":"a\"b\u00e9", "other":{"x":[1,{"y":null}]},
          "legs":[{"id":"l1","size":2},{"id":"l2"}], "extra":{"k":[true]}, "count":-3,
          "label":null, "flag":false, "note":"n"} ,
        {"id":"2"} ] )",
    // the array form, a defaulted tail left out
    R"([["x", "lab", [["l", 0.5]], null, 7]])",
    R"([])",
    // failures: each must come out exactly as the decoder gives it
    R"([{"id":"1","id":"2"}])",
    R"([{"label":"x"}])",
    R"([{"id":"1","legs":[{"id":1}]}])",
    R"([{"id":"1","legs":null}])",
    R"([{"id":"1","price":true}])",
    R"([{"id":"1","count":1.5}])",
    R"([{"id":"1",}])",
    R"([{"id":"1"}] x)",
    R"([{"id":"1")",
    R"([["x"]])",
    R"([["x", null, [], null, null, true, "1", null, "extra"]])",
    R"({"id":"1"})",
    R"(null)",
};

TEST(JsonIndex, ListsReadAsTheDecoderReadsThem) {
    for (const auto text : kLists) same_as_decoding<std::vector<Row>, Row>(text);
    // Nesting counts the list and the record around a member's value, a skipped one too.
    for (const int depth : {124, 125, 126}) {
        const std::string deep = R"([{"id":"1","extra":{"a":)" + std::string(depth, '[') +
                                 std::string(depth, ']') + "}}]";
        same_as_decoding<std::vector<Row>, Row>(deep);
        const std::string skipped = R"([{"id":"1","unnamed":{"a":)" + std::string(depth, '[') +
                                    std::string(depth, ']') + "}}]";
        same_as_decoding<std::vector<Row>, Row>(skipped);
    }
}

TEST(JsonIndex, OneRecordAndAnOptionalOne) {
    constexpr std::string_view texts[] = {
        R"({"id":"1","legs":[{"id":"l"}],"note":"x"})",
        R"(["1"])",
        R"(null)",
        R"({"label":"no id"})",
        R"("text")",
        R"()",
    };
    for (const auto text : texts) {
        same_as_decoding<Row, Row>(text);
        same_as_decoding<std::optional<Row>, Row>(text);
    }
}

TEST(JsonIndex, AbsentMembersHaveNoText) {
    auto kept = index<std::vector<Row>>(R"([{"id":"1","note":null},["2",null,[],null,null]])");
    ASSERT_TRUE(kept.has_value());
    const Indexed& answer = **kept;
    ASSERT_EQ(answer.records.size(), 2u);
    // Present, even as null, points at its value; absent has no text.
    EXPECT_EQ(member_text<Row>(answer.records[0], 7).substr(0, 4), "null");
    EXPECT_TRUE(member_text<Row>(answer.records[0], 1).empty());
    EXPECT_EQ(member_text<Row>(answer.records[1], 0).substr(0, 3), R"("2")");
    EXPECT_TRUE(member_text<Row>(answer.records[1], 5).empty());
    EXPECT_EQ(answer.records[1].text, R"(["2",null,[],null,null])");
}

}  // namespace
}  // namespace tessivar_core::json
