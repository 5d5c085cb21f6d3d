#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tessivar_core/decimal.hpp"
#include "tessivar_core/json/read.hpp"

namespace tessivar_core {
namespace test {
struct Level {
    Decimal price;
    Decimal size;
};
}  // namespace test

template <>
inline constexpr auto json::record_fields<test::Level> =
    json::fields("OrderLevel", json::field("price", &test::Level::price),
                 json::field("size", &test::Level::size));

namespace {

// The text read back, or "none" when the text is refused.
std::string plain(std::string_view text) {
    auto d = Decimal::parse(text);
    return d ? d->to_string() : "none";
}

std::string any(std::string_view text) {
    auto d = Decimal::parse_any(text);
    return d ? d->to_string() : "none";
}

struct Case {
    std::string_view text;
    std::string_view expected;
};

TEST(Decimal, PlainText) {
    const Case cases[] = {
        {"0.50", "0.50"},
        {"0.5", "0.5"},
        {"100", "100"},
        {"-3.25", "-3.25"},
        {"+7", "7"},
        {".5", "0.5"},
        {"5.", "5"},
        {"-.5", "-0.5"},
        {"1_000", "1000"},
        {"1_", "1"},
        {"1._5", "1.5"},
        {"0.000001", "0.000001"},
        {"007", "7"},
        // Zero never carries a sign; its scale stays.
        {"-0", "0"},
        {"-0.00", "0.00"},
        {"79228162514264337593543950335", "79228162514264337593543950335"},
        {"79228162514264337593543950336", "none"},
        {"115792089237316195423570985008687907853269984665640564039457584007913129639935", "none"},
        {"", "none"},
        {"+", "none"},
        {"-", "none"},
        {".", "none"},
        {"_1", "none"},
        {"-_1", "none"},
        {"1.2.3", "none"},
        {"1e5", "none"},
        {" 1", "none"},
        {"1 ", "none"},
        {"1,5", "none"},
        {"--1", "none"},
        {"max", "none"},
        {"0x10", "none"},
    };
    for (const auto& c : cases) EXPECT_EQ(plain(c.text), c.expected) << c.text;
}

TEST(Decimal, FractionalDigitsThatDoNotFitAreRounded) {
    const Case cases[] = {
        // More than 28 fractional digits: the first dropped digit decides.
        {"0.12345678901234567890123456789", "0.1234567890123456789012345679"},
        {"0.12345678901234567890123456784", "0.1234567890123456789012345678"},
        {"1.00000000000000000000000000005", "1.0000000000000000000000000001"},
        {"-1.00000000000000000000000000009", "-1.0000000000000000000000000001"},
        // The coefficient is full before the scale is: rounding up drops one digit more.
        {"7.92281625142643375935439503359", "7.922816251426433759354395034"},
        {"79228162514264337593543950335.4", "79228162514264337593543950335"},
        {"79228162514264337593543950335.5", "none"},
        // Digits after the first dropped one must still be digits.
        {"0.123456789012345678901234567891x", "none"},
        {"0.123456789012345678901234567891_2", "0.1234567890123456789012345679"},
    };
    for (const auto& c : cases) EXPECT_EQ(plain(c.text), c.expected) << c.text;
}

TEST(Decimal, ScientificText) {
    const Case cases[] = {
        {"1.5e-3", "0.0015"},
        {"1.5E3", "1500"},
        {"15e-1", "1.5"},
        {"1.50e1", "15.0"},
        {"1e+2", "100"},
        {"-2e0", "-2"},
        {"1e-28", "0.0000000000000000000000000001"},
        {"1e-29", "none"},
        {"1e28", "10000000000000000000000000000"},
        {"1e29", "none"},
        {"0e40", "0"},
        {"1e", "none"},
        {"e5", "none"},
        {"1e5.5", "none"},
        {"1e 5", "none"},
        {"1e99999999999", "none"},
        {"0.5", "0.5"},
    };
    for (const auto& c : cases) EXPECT_EQ(any(c.text), c.expected) << c.text;
}

TEST(Decimal, EqualityIgnoresTheScale) {
    EXPECT_EQ(*Decimal::parse("0.50"), *Decimal::parse("0.5"));
    EXPECT_EQ(*Decimal::parse("-0"), *Decimal::parse("0.000"));
    EXPECT_NE(*Decimal::parse("0.5"), *Decimal::parse("-0.5"));
    EXPECT_NE(*Decimal::parse("0.5"), *Decimal::parse("0.05"));
    auto d = Decimal::parse("-12.340");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->is_negative());
    EXPECT_EQ(static_cast<std::uint64_t>(d->coefficient()), 12340u);
    EXPECT_EQ(d->scale(), 3u);
    EXPECT_FALSE(Decimal::from_parts(false, Decimal::kMaxCoefficient + 1, 0));
    EXPECT_FALSE(Decimal::from_parts(false, 1, 29));
    EXPECT_EQ(Decimal::from_parts(true, 0, 2)->to_string(), "0.00");
}

TEST(Decimal, CarriedInJsonStrings) {
    const Case cases[] = {
        {R"({"price":"0.50","size":"100"})", R"({"price":"0.50","size":"100"})"},
        {R"(["0.4","10"])", R"({"price":"0.4","size":"10"})"},
        {R"({"price":"1.5e-3","size":"-3"})", R"({"price":"0.0015","size":"-3"})"},
        {R"({"price":0.5,"size":"1"})",
         "invalid type: floating point `0.5`, expected a Decimal type representing a fixed-point "
         "number at line 1 column 12"},
        {R"({"price":"abc","size":"1"})",
         "invalid value: string \"abc\", expected a Decimal type representing a fixed-point "
         "number at line 1 column 14"},
        {R"({"price":"1"})", "missing field `size` at line 1 column 13"},
    };
    for (const auto& c : cases) {
        auto r = json::from_str<test::Level>(c.text);
        EXPECT_EQ(r ? json::to_string(json::to_value(*r)) : r.error().to_string(), c.expected)
            << c.text;
    }
}

}  // namespace
}  // namespace tessivar_core
