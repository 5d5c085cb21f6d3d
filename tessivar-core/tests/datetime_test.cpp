#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "tessivar_core/datetime.hpp"
#include "tessivar_core/json/read.hpp"

namespace tessivar_core {
namespace test {
struct Team {
    std::int64_t id = 0;
    std::optional<DateTime> created_at;
};
}  // namespace test

template <>
inline constexpr auto json::record_fields<test::Team> = json::fields(
    "Team", json::field("id", &test::Team::id), json::field("createdAt", &test::Team::created_at));

namespace {

// The instant written back, or the message of the refusal.
std::string reread(std::string_view text) {
    auto t = DateTime::parse(text);
    return t ? t->to_string() : std::string(to_string(t.error()));
}

struct Case {
    std::string_view text;
    std::string_view expected;
};

TEST(DateTime, AcceptedFormsAreHeldInUtc) {
    const Case cases[] = {
        {"2024-05-01T10:34:56Z", "2024-05-01T10:34:56Z"},
        {"2024-05-01T12:34:56+02:00", "2024-05-01T10:34:56Z"},
        {"2024-05-01 12:34:56.5Z", "2024-05-01T12:34:56.500Z"},
        {"2024-03-01 10:00:00+02:00", "2024-03-01T08:00:00Z"},
        {"2024-05-01t10:34:56z", "2024-05-01T10:34:56Z"},
        {"2024-05-01T10:34:56 UTC", "2024-05-01T10:34:56Z"},
        {"2024-05-01T10:34:56utC", "2024-05-01T10:34:56Z"},
        {"2024-05-01T10:34:56-05:30", "2024-05-01T16:04:56Z"},
        {"2024-05-01T10:34:56+0200", "2024-05-01T08:34:56Z"},
        {"2024-05-01T10:34:56 +02:00", "2024-05-01T08:34:56Z"},
        {"2024-05-01T10:34:56\xe2\x88\x92"
         "01:00",
         "2024-05-01T11:34:56Z"},
        {"2024-05-01T10:34:56Z  ", "2024-05-01T10:34:56Z"},
        {"2024-5-1T1:2:3Z", "2024-05-01T01:02:03Z"},
        {"2024-05-01T00:30:00+01:00", "2024-04-30T23:30:00Z"},
        {"2024-02-29T00:00:00Z", "2024-02-29T00:00:00Z"},
        // A fraction is written in the fewest of 3, 6 or 9 digits that keep it exact.
        {"2024-05-01T10:34:56.120000Z", "2024-05-01T10:34:56.120Z"},
        {"2024-05-01T10:34:56.123456Z", "2024-05-01T10:34:56.123456Z"},
        {"2024-05-01T10:34:56.000Z", "2024-05-01T10:34:56Z"},
        {"2024-05-01T10:34:56.000000001Z", "2024-05-01T10:34:56.000000001Z"},
        {"2024-05-01T10:34:56.1234567891Z", "2024-05-01T10:34:56.123456789Z"},
        // A leap second stays second 60.
        {"2016-12-31T23:59:60Z", "2016-12-31T23:59:60Z"},
        {"2016-12-31T23:59:60.5Z", "2016-12-31T23:59:60.500Z"},
        // Years outside 0 to 9999 carry a sign.
        {"0000-01-01T00:00:00+01:00", "-0001-12-31T23:00:00Z"},
        {"9999-12-31T23:00:00-01:00", "+10000-01-01T00:00:00Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(reread(c.text), c.expected) << c.text;
}

TEST(DateTime, RefusalsNameTheirKind) {
    const Case cases[] = {
        {"", "premature end of input"},
        {"2024-05-01", "input is not enough for unique date and time"},
        {"2024-05-01T10:34:56", "input is not enough for unique date and time"},
        {"2024-05-01T10:34:56  ", "input is not enough for unique date and time"},
        {"2024-05-01T", "premature end of input"},
        {"2024-05", "premature end of input"},
        {"2024-05-01T10:34:56.", "premature end of input"},
        {"2024-05-01T10:34:56+2", "premature end of input"},
        {"2024-05-01T10:34:56+02:", "premature end of input"},
        {"2024-05-01X10:34:56Z", "input contains invalid characters"},
        {"2024/05/01T10:34:56Z", "input contains invalid characters"},
        {"2024-05-01T10:34:56.Z", "input contains invalid characters"},
        {"2024-05-01T10:34:56X", "input contains invalid characters"},
        {"2024-05-01T10:34:56+ab:00", "input contains invalid characters"},
        {"yesterday", "input contains invalid characters"},
        {"2024-13-01T00:00:00Z", "input is out of range"},
        {"2024-00-01T00:00:00Z", "input is out of range"},
        {"2023-02-29T00:00:00Z", "input is out of range"},
        {"2024-05-01T24:00:00Z", "input is out of range"},
        {"2024-05-01T10:60:00Z", "input is out of range"},
        {"2024-05-01T10:00:61Z", "input is out of range"},
        {"2024-05-01T10:34:56+24:00", "input is out of range"},
        {"2024-05-01T10:34:56+02:60", "input is out of range"},
        {"2024-05-01T10:34:56Zjunk", "trailing input"},
        {"2024-05-01T10:34:56Z x", "trailing input"},
    };
    for (const auto& c : cases) EXPECT_EQ(reread(c.text), c.expected) << c.text;
    EXPECT_EQ(to_string(DateTimeError::Impossible), "no possible date and time matching input");
}

TEST(DateTime, WrittenFromTheInstant) {
    EXPECT_EQ(DateTime::from_unix(0).to_string(), "1970-01-01T00:00:00Z");
    EXPECT_EQ(DateTime::from_unix(-1, 500'000'000).to_string(), "1969-12-31T23:59:59.500Z");
    EXPECT_EQ(DateTime::from_unix(951782400).to_string(), "2000-02-29T00:00:00Z");
    EXPECT_EQ(DateTime::from_unix(253402300800).to_string(), "+10000-01-01T00:00:00Z");
    EXPECT_EQ(DateTime::from_unix(1, 1'000).to_string(), "1970-01-01T00:00:01.000001Z");
    auto t = DateTime::parse("2024-05-01T10:34:56.25+02:00");
    ASSERT_TRUE(t);
    EXPECT_EQ(t->unix_seconds(), 1714552496);
    EXPECT_EQ(t->nanoseconds(), 250'000'000u);
    EXPECT_LT(DateTime::from_unix(1), *t);
}

TEST(DateTime, CarriedInJsonStrings) {
    const Case cases[] = {
        {R"({"id":1,"createdAt":"2024-03-01 10:00:00+02:00"})",
         R"({"createdAt":"2024-03-01T08:00:00Z","id":1})"},
        {R"({"id":1,"createdAt":null})", R"({"createdAt":null,"id":1})"},
        {R"({"id":1})", R"({"createdAt":null,"id":1})"},
        {R"({"id":1,"createdAt":1714560000})",
         "invalid type: integer `1714560000`, expected an RFC 3339 formatted date and time "
         "string at line 1 column 30"},
        {R"({"id":1,"createdAt":"nope"})", "input contains invalid characters at line 1 column 26"},
        {R"([1,"2024-05-01T10:34:56"])",
         "input is not enough for unique date and time at line 1 column 24"},
    };
    for (const auto& c : cases) {
        auto r = json::from_str<test::Team>(c.text);
        EXPECT_EQ(r ? json::to_string(json::to_value(*r)) : r.error().to_string(), c.expected)
            << c.text;
    }
}

}  // namespace
}  // namespace tessivar_core
