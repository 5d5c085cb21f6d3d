#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tessivar_core/query_text.hpp"
#include "tessivar_core/url.hpp"
#include "tessivar_core/utf8.hpp"

namespace {

using tessivar_core::request::query_text;
using tessivar_core::url::QueryPair;
using tessivar_core::url::Url;
using tessivar_core::url::UrlError;

TEST(QueryText, FloatsAreShortestPlainDecimals) {
    struct Row {
        double value;
        std::string text;
    };
    const Row rows[] = {
        {1.0, "1"},
        {250.0, "250"},
        {3.0, "3"},
        {0.5, "0.5"},
        {0.1, "0.1"},
        {2.25, "2.25"},
        {0.000001, "0.000001"},
        {1e-7, "0.0000001"},
        {1e21, "1000000000000000000000"},
        {123456789.125, "123456789.125"},
        {-1.5, "-1.5"},
        {0.0, "0"},
        {-0.0, "-0"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "inf"},
        {-std::numeric_limits<double>::infinity(), "-inf"},
        {5e-324, "0." + std::string(323, '0') + "5"},
    };
    for (const auto& row : rows) EXPECT_EQ(query_text(row.value), row.text) << row.text;

    const auto big = query_text(1e300);
    EXPECT_EQ(big.size(), 301u);
    EXPECT_EQ(big, "1" + std::string(300, '0'));
}

TEST(QueryText, FloatsReadBackExactly) {
    for (double v : {0.1 + 0.2, 1.0 / 3.0, 6.02214076e23, 1.7976931348623157e308, 4.9e-300}) {
        EXPECT_EQ(std::strtod(query_text(v).c_str(), nullptr), v);
        EXPECT_EQ(query_text(v).find_first_of("eE+"), std::string::npos);
    }
}

TEST(QueryText, OtherValues) {
    EXPECT_EQ(query_text(true), "true");
    EXPECT_EQ(query_text(false), "false");
    EXPECT_EQ(query_text(std::uint32_t{0}), "0");
    EXPECT_EQ(query_text(std::uint32_t{4294967295u}), "4294967295");
    EXPECT_EQ(query_text(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808");
    EXPECT_EQ(query_text(std::string_view("a b")), "a b");
}

TEST(FormEncoding, EscapesAllButTheUnreservedFew) {
    const std::vector<QueryPair> pairs{{"q", "a b&c"}, {"k", "*-._~!'()"}, {"\xC3\xA9", "=/?"}};
    std::string out;
    tessivar_core::url::form_urlencode(pairs, out);
    EXPECT_EQ(out, "q=a+b%26c&k=*-._%7E%21%27%28%29&%C3%A9=%3D%2F%3F");
}

TEST(Url, ParsesAbsoluteUrlsAsBrowsersDo) {
    struct Row {
        std::string input;
        std::string href;
    };
    const Row rows[] = {
        {"http://127.0.0.1:8080", "http://127.0.0.1:8080/"},
        {"HTTPS://Example.COM:443/a/./b/../c", "https://example.com/a/c"},
        {"  https://h.invalid/x?y=1#f  ", "https://h.invalid/x?y=1#f"},
        {"https://h.invalid/a b", "https://h.invalid/a%20b"},
        {"http://h.invalid/..", "http://h.invalid/"},
        {"http://0x7f.1/", "http://127.0.0.1/"},
        {"http://[::1]:9/", "http://[::1]:9/"},
        {"https://user:pw@h.invalid/", "https://user:pw@h.invalid/"},
        {"http:\\\\h.invalid\\a\\b", "http://h.invalid/a/b"},
        {"mailto:someone", "mailto:someone"},
    };
    for (const auto& row : rows) {
        auto url = Url::parse(row.input);
        ASSERT_TRUE(url) << row.input;
        EXPECT_EQ(url->as_str(), row.href) << row.input;
    }
}

TEST(Url, RefusesWhatBrowsersRefuse) {
    struct Row {
        std::string input;
        UrlError error;
    };
    const Row rows[] = {
        {"plain words", UrlError::RelativeUrlWithoutBase},
        {"/markets", UrlError::RelativeUrlWithoutBase},
        {"", UrlError::RelativeUrlWithoutBase},
        {"http://", UrlError::EmptyHost},
        {"https://:443/", UrlError::EmptyHost},
        {"http://h.invalid:99999/", UrlError::InvalidPort},
        {"http://h.invalid:8a/", UrlError::InvalidPort},
        {"http://[::1/", UrlError::InvalidIpv6Address},
        {"http://[1:2:3]/", UrlError::InvalidIpv6Address},
        {"http://1.2.3.256/", UrlError::InvalidIpv4Address},
        {"http://h<st/", UrlError::InvalidDomainCharacter},
        {"http://h%25t/", UrlError::InvalidDomainCharacter},
        {"http://\xC3\xA9.invalid/", UrlError::IdnaError},
    };
    for (const auto& row : rows) {
        auto url = Url::parse(row.input);
        ASSERT_FALSE(url) << row.input << " gave " << url->as_str();
        EXPECT_EQ(url.error(), row.error) << row.input;
    }
    EXPECT_EQ(tessivar_core::url::to_string(UrlError::RelativeUrlWithoutBase),
              "relative URL without a base");
}

TEST(Url, JoinsPathsAgainstTheBase) {
    struct Row {
        std::string base, reference, href;
    };
    const Row rows[] = {
        {"https://h.invalid/api/", "/markets", "https://h.invalid/markets"},
        {"https://h.invalid/api/?x=1", "/markets", "https://h.invalid/markets"},
        {"https://h.invalid", "/markets/slug/a%20b", "https://h.invalid/markets/slug/a%20b"},
        {"https://h.invalid/api/", "markets", "https://h.invalid/api/markets"},
        {"https://h.invalid/a", "/x y", "https://h.invalid/x%20y"},
        {"https://h.invalid/a", "//other.invalid/p", "https://other.invalid/p"},
        {"https://h.invalid/a", "http://else.invalid", "http://else.invalid/"},
        {"https://h.invalid/a/b", "../c?d=1", "https://h.invalid/c?d=1"},
        // An escaped slash stays inside its segment and is no dot segment's separator.
        {"https://h.invalid/", "/markets/slug/x%2F..%2F..%2Fstatus",
         "https://h.invalid/markets/slug/x%2F..%2F..%2Fstatus"},
        {"https://h.invalid/api/v", "/a/./b/../c", "https://h.invalid/a/c"},
        // An escaped dot is data: a route key of dots keeps its segment.
        {"https://h.invalid/api/v", "/a/%2E%2E/b/%2e/c", "https://h.invalid/a/%2E%2E/b/%2e/c"},
        {"https://h.invalid/", "/markets/%2E%2E", "https://h.invalid/markets/%2E%2E"},
        {"https://h.invalid/p?x=1", "", "https://h.invalid/p?x=1"},
        {"https://h.invalid/p?x=1", "?y=2#f", "https://h.invalid/p?y=2#f"},
        {"http://h.invalid:8080/", "/s", "http://h.invalid:8080/s"},
    };
    for (const auto& row : rows) {
        auto joined = Url::parse(row.base)->join(row.reference);
        ASSERT_TRUE(joined) << row.reference;
        EXPECT_EQ(joined->as_str(), row.href);
    }
    auto opaque = Url::parse("mailto:x")->join("/markets");
    ASSERT_FALSE(opaque);
    EXPECT_EQ(opaque.error(), UrlError::RelativeUrlWithCannotBeABaseBase);
}

TEST(Url, EncodesARouteKeyAsOneSegment) {
    struct Row {
        std::string value, segment;
    };
    const Row rows[] = {
        {"0xAb-._~9", "0xAb-._~9"},
        {"a b/c?d#e%f", "a%20b%2Fc%3Fd%23e%25f"},
        {"\xC3\xA9", "%C3%A9"},
        {"", ""},
        {".", "%2E"},
        {"..", "%2E%2E"},
        // Dots among other characters are no dot segment and stay as they are.
        {"...", "..."},
        {"a.", "a."},
        {"%2E", "%252E"},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(tessivar_core::url::encode_segment(row.value), row.segment) << row.value;
        auto url = Url::parse("https://h.invalid/v1/")->join("/markets/" + row.segment + "/tags");
        ASSERT_TRUE(url) << row.value;
        EXPECT_EQ(url->path(), "/markets/" + row.segment + "/tags") << row.value;
    }
}

TEST(Url, RedactedFormHidesOnlyThePassword) {
    struct Row {
        std::string url, shown;
    };
    const Row rows[] = {
        {"http://alice:s3cret@h.invalid:8080/p?q=1", "http://alice:xxxxx@h.invalid:8080/p?q=1"},
        {"https://:s3cret@h.invalid", "https://:xxxxx@h.invalid"},
        {"https://alice:@h.invalid/", "https://alice:xxxxx@h.invalid/"},
        // A password holding "@" ends at the last one of the authority.
        {"http://a:b@c@h.invalid/", "http://a:xxxxx@h.invalid/"},
        {"http://alice@h.invalid/", "http://alice@h.invalid/"},
        {"http://h.invalid/a:b@c", "http://h.invalid/a:b@c"},
        {"http://h.invalid?x=a:b@c", "http://h.invalid?x=a:b@c"},
        {"not a url", "not a url"},
    };
    for (const auto& row : rows) EXPECT_EQ(tessivar_core::url::redacted(row.url), row.shown);
}

TEST(Url, AppendsFormEncodedPairsOnlyWhenThereAreAny) {
    auto url = *Url::parse("https://h.invalid/markets");
    url.append_query_pairs({});
    EXPECT_EQ(url.as_str(), "https://h.invalid/markets");

    const std::vector<QueryPair> pairs{{"id", "a"}, {"id", "b"}, {"q", "a b&c"}};
    url.append_query_pairs(pairs);
    EXPECT_EQ(url.as_str(), "https://h.invalid/markets?id=a&id=b&q=a+b%26c");

    auto with_query = *Url::parse("https://h.invalid/m?x=1");
    with_query.append_query_pairs(pairs);
    EXPECT_EQ(with_query.query(), "x=1&id=a&id=b&q=a+b%26c");
}

TEST(Utf8, ReplacesEachMaximalBadSequence) {
    using tessivar_core::utf8::decode_lossy;
    const std::string fffd = "\xEF\xBF\xBD";
    struct Row {
        std::string in, out;
    };
    const Row rows[] = {
        {"plain \xC3\xA9 text", "plain \xC3\xA9 text"},
        {"a\xFF"
         "b",
         "a" + fffd + "b"},
        {"\xE2\x82", fffd},  // truncated three-byte sequence: one
        {"\xE2\x82"
         "A",
         fffd + "A"},
        {"\xC0\xAF", fffd + fffd},                 // overlong: two lone bytes
        {"\xED\xA0\x80", fffd + fffd + fffd},      // surrogate
        {"\xF0\x9F\x98\x80", "\xF0\x9F\x98\x80"},  // a four-byte character stays
        {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
    };
    for (const auto& row : rows) EXPECT_EQ(decode_lossy(row.in), row.out);
}

TEST(Utf8, LongAsciiRunsAroundEveryOffset) {
    // ASCII is skipped a word at a time: a bad or multi-byte sequence must be seen at
    // any offset within or across words, and at the very end.
    using tessivar_core::utf8::decode_lossy;
    const std::string fffd = "\xEF\xBF\xBD";
    for (std::size_t at = 0; at <= 24; ++at) {
        const std::string before(at, 'a'), after(24 - at, 'b');
        EXPECT_EQ(decode_lossy(before + "\xFF" + after), before + fffd + after) << at;
        EXPECT_EQ(decode_lossy(before + "\xE2\x82" + after), before + fffd + after) << at;
        const std::string good = before + "\xE2\x82\xAC" + after;
        EXPECT_EQ(decode_lossy(good), good) << at;
    }
}

}  // namespace
