#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tessivar_core/json/value.hpp"

namespace {

using tessivar_core::json::Array;
using tessivar_core::json::Object;
using tessivar_core::json::to_string;
using tessivar_core::json::Value;

TEST(JsonWriteFloat, PositionalWithinExponentRangeScientificOutside) {
    const struct {
        double value;
        const char* text;
    } rows[] = {
        {0.0, "0.0"},
        {-0.0, "-0.0"},
        {5.0, "5.0"},
        {1200.0, "1200.0"},
        {0.25, "0.25"},
        {-1.5, "-1.5"},
        {0.00001, "0.00001"},
        {0.000012, "0.000012"},
        {0.000001, "1e-6"},
        {1.5e-7, "1.5e-7"},
        {1e15, "1000000000000000.0"},
        {1.5e15, "1500000000000000.0"},
        {1e16, "1e+16"},
        {1.2345678901234568e17, "1.2345678901234568e+17"},
        {123.456, "123.456"},
        {0.1 + 0.2, "0.30000000000000004"},
        {std::numeric_limits<double>::max(), "1.7976931348623157e+308"},
        {5e-324, "5e-324"},
        {std::nan(""), "null"},
        {std::numeric_limits<double>::infinity(), "null"},
    };
    for (const auto& row : rows) EXPECT_EQ(to_string(Value(row.value)), row.text) << row.text;
}

TEST(JsonWrite, CompactTextWithKeysInByteOrderAndEscapes) {
    Object o;
    o.insert_or_assign("b", Value(std::int64_t{-3}));
    o.insert_or_assign("a", Value(Array{Value(true), Value(nullptr),
                                        Value(std::uint64_t{18446744073709551615ull})}));
    o.insert_or_assign("B", Value("q\"\\\b\f\n\r\t\x01\u00e9"));
    EXPECT_EQ(to_string(Value(std::move(o))),
              "{\"B\":\"q\\\"\\\\\\b\\f\\n\\r\\t\\u0001\u00e9\",\"a\":[true,null,"
              "18446744073709551615],\"b\":-3}");
}

}  // namespace
