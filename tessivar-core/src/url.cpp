/*
 * Parses and resolves URLs along the lines of the WHATWG URL Standard, then hands the normalized
 * text to Boost.URL. Url::parse splits the input by hand into scheme, an authority (userinfo,
 * host, port), path, query and fragment. It escapes each part with its own character set and
 * canonicalizes hosts and dot segments before boost::urls::parse_uri confirms the result.
 * Url::join resolves a relative reference against a parsed base itself and sends the assembled
 * text back through parse. The remaining helpers build form-encoded queries, escape single path
 * segments and hide passwords for logging.
 */
#include "tessivar_core/url.hpp"

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include <boost/url/encode.hpp>
#include <boost/url/grammar/lut_chars.hpp>
#include <boost/url/ipv6_address.hpp>
#include <boost/url/parse.hpp>
#include <boost/url/rfc/pchars.hpp>
#include <boost/url/rfc/sub_delim_chars.hpp>
#include <boost/url/rfc/unreserved_chars.hpp>

namespace tessivar_core::url {
namespace {

namespace urls = boost::urls;

// pchars covers unreserved characters, sub-delims, ':' and '@'; paths add '/', and queries add '?'
// as well.
constexpr auto kPathChars = urls::pchars + '/';
constexpr auto kQueryChars = urls::pchars + '/' + '?';
// Special URLs also escape the apostrophe in their query, as browsers do.
constexpr auto kSpecialQueryChars = kQueryChars - '\'';
// Userinfo keeps ':' so that user and password stay apart; '@' is outside the set and gets
// escaped.
constexpr auto kUserinfoChars = urls::unreserved_chars + urls::sub_delim_chars + ':';
constexpr auto kRegNameChars = urls::unreserved_chars + urls::sub_delim_chars;

struct Special {
    std::string_view scheme;
    std::optional<std::uint16_t> port;
};
// Default ports of the special schemes; parse drops a port equal to its scheme's default. file has
// none, so any port given for it is kept.
constexpr std::array<Special, 6> kSpecial{{
    {"ftp", 21},
    {"file", std::nullopt},
    {"http", 80},
    {"https", 443},
    {"ws", 80},
    {"wss", 443},
}};

const Special* special_scheme(std::string_view scheme) {
    for (const auto& s : kSpecial) {
        if (s.scheme == scheme) return &s;
    }
    return nullptr;
}

bool is_alpha(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool is_digit(char c) {
    return c >= '0' && c <= '9';
}
bool is_hex(char c) {
    return is_digit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}
char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only meaningful for characters that passed is_hex.
int hex_value(char c) {
    if (is_digit(c)) return c - '0';
    return lower(c) - 'a' + 10;
}

// Leading and trailing controls and spaces go, and so does every tab and line break.
std::string preprocess(std::string_view in) {
    while (!in.empty() && static_cast<unsigned char>(in.front()) <= 0x20) in.remove_prefix(1);
    while (!in.empty() && static_cast<unsigned char>(in.back()) <= 0x20) in.remove_suffix(1);
    std::string out;
    out.reserve(in.size());
    // Tabs, CR and LF are dropped from inside the text too, so "ht\ntp" reads as "http".
    for (char c : in) {
        if (c != '\t' && c != '\n' && c != '\r') out.push_back(c);
    }
    return out;
}

// End of the scheme ("http" in "http://…"), when the text begins with one.
std::optional<std::size_t> scheme_end(std::string_view s) {
    // Returns the index of the colon. Text with no leading letter, or with a non-scheme character
    // before any colon, has no scheme. Example: "a+b.c:x" gives 5, while "1ab:" and "path/a:b"
    // give none.
    if (s.empty() || !is_alpha(s[0])) return std::nullopt;
    std::size_t i = 1;
    while (i < s.size() &&
           (is_alpha(s[i]) || is_digit(s[i]) || s[i] == '+' || s[i] == '-' || s[i] == '.')) {
        ++i;
    }
    if (i < s.size() && s[i] == ':') return i;
    return std::nullopt;
}

// Percent-encodes every byte outside `allowed`. A "%" that already starts an escape is
// kept; a stray one is escaped itself, so the result is always a valid URL part.
template <class CharSet>
void encode_into(std::string& out, std::string_view s, const CharSet& allowed) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    for (std::size_t i = 0; i < s.size(); ++i) {
        const auto c = static_cast<unsigned char>(s[i]);
        // An escape needs two hex digits after the '%'. In "a%2Fb%zz" the %2F is copied as is,
        // while the second '%' becomes %25 followed by zz.
        if (c == '%' && i + 2 < s.size() && is_hex(s[i + 1]) && is_hex(s[i + 2])) {
            out.push_back('%');
        } else if (c < 0x80 && c != '%' && allowed(static_cast<char>(c))) {
            out.push_back(static_cast<char>(c));
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 0xF]);
        }
    }
}

std::string percent_decode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A '%' without two hex digits after it is kept as a literal character.
        if (s[i] == '%' && i + 2 < s.size() && is_hex(s[i + 1]) && is_hex(s[i + 2])) {
            out.push_back(static_cast<char>(hex_value(s[i + 1]) * 16 + hex_value(s[i + 2])));
            i += 2;
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

bool is_forbidden_host_char(unsigned char c) {
    switch (c) {
        case 0x00:
        case '\t':
        case '\n':
        case '\r':
        case ' ':
        case '#':
        case '/':
        case ':':
        case '<':
        case '>':
        case '?':
        case '@':
        case '[':
        case '\\':
        case ']':
        case '^':
        case '|':
            return true;
        default:
            return false;
    }
}

// Domains of special schemes also refuse the other controls, '%' and DEL. The check runs after
// percent-decoding, so an escaped forbidden byte is caught too.
bool is_forbidden_domain_char(unsigned char c) {
    return is_forbidden_host_char(c) || c < 0x20 || c == '%' || c == 0x7F;
}

// One part of a dotted IPv4 address: decimal, hex after "0x", octal after a leading 0.
std::optional<std::uint64_t> parse_ipv4_number(std::string_view s) {
    // Example: "0x1F" is 31, "017" is 15, "08" fails, and a lone "0" stays decimal. "0x" alone
    // leaves no digits and gives 0.
    if (s.empty()) return std::nullopt;
    unsigned radix = 10;
    if (s.size() >= 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        radix = 16;
        s.remove_prefix(2);
    } else if (s.size() >= 2 && s[0] == '0') {
        radix = 8;
        s.remove_prefix(1);
    }
    std::uint64_t value = 0;
    for (char c : s) {
        unsigned digit;
        if (is_digit(c)) {
            digit = static_cast<unsigned>(c - '0');
        } else if (radix == 16 && is_hex(c)) {
            digit = static_cast<unsigned>(hex_value(c));
        } else {
            return std::nullopt;
        }
        // Catches 8 and 9 in octal; hex letters only reach here in radix 16.
        if (digit >= radix) return std::nullopt;
        // Anything this large is refused later; stop before it can overflow.
        value = value > (std::uint64_t{1} << 40) ? value : value * radix + digit;
    }
    return value;
}

// Always yields at least one part: empty input gives one empty part, and "a..b" gives "a", "",
// "b".
std::vector<std::string_view> split(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    std::size_t start = 0;
    for (;;) {
        const auto pos = s.find(sep, start);
        parts.push_back(s.substr(start, pos == std::string_view::npos ? pos : pos - start));
        if (pos == std::string_view::npos) return parts;
        start = pos + 1;
    }
}

// A single trailing dot is ignored, as in "1.2.3.4.". The domain ends in a number when its last
// label is all decimal digits or parses as an IPv4 part. So "example.0x10" goes to parse_ipv4 and
// fails there instead of passing as a name.
bool ends_in_number(std::string_view domain) {
    auto parts = split(domain, '.');
    if (parts.back().empty()) {
        if (parts.size() == 1) return false;
        parts.pop_back();
    }
    const auto last = parts.back();
    // Checked apart from parse_ipv4_number so that a digits-only label such as "09" still counts;
    // parse_ipv4 then refuses it.
    if (!last.empty() && last.find_first_not_of("0123456789") == std::string_view::npos) {
        return true;
    }
    return parse_ipv4_number(last).has_value();
}

Result<std::string, UrlError> parse_ipv4(std::string_view domain) {
    auto parts = split(domain, '.');
    if (parts.back().empty() && parts.size() > 1) parts.pop_back();
    if (parts.size() > 4) return Unexpected(UrlError::InvalidIpv4Address);
    std::vector<std::uint64_t> numbers;
    for (auto part : parts) {
        auto n = parse_ipv4_number(part);
        if (!n) return Unexpected(UrlError::InvalidIpv4Address);
        numbers.push_back(*n);
    }
    // Every part except the last must fit in one byte.
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) {
        if (numbers[i] > 255) return Unexpected(UrlError::InvalidIpv4Address);
    }
    // The last part fills the bytes the others leave: with n parts it must be below 2^(8*(5-n)),
    // so a single part may use all 32 bits and a fourth part only 8. Example: "1.65535" has 2
    // parts and limit 2^24, and gives 1.0.255.255.
    const std::uint64_t limit = std::uint64_t{1} << (8 * (5 - numbers.size()));
    if (numbers.back() >= limit) return Unexpected(UrlError::InvalidIpv4Address);
    std::uint64_t address = numbers.back();
    // Leading parts go into the high bytes in order, part i shifted left by 8*(3-i).
    for (std::size_t i = 0; i + 1 < numbers.size(); ++i) address += numbers[i] << (8 * (3 - i));
    // Always written back in dotted decimal, so "0x7f.1" becomes 127.0.0.1.
    return std::to_string(address >> 24) + "." + std::to_string((address >> 16) & 0xFF) + "." +
           std::to_string((address >> 8) & 0xFF) + "." + std::to_string(address & 0xFF);
}

Result<std::string, UrlError> parse_host(std::string_view input, bool special) {
    // Brackets mark an IPv6 literal, which Boost.URL writes back in its canonical form inside the
    // brackets.
    if (!input.empty() && input.front() == '[') {
        if (input.size() < 2 || input.back() != ']') {
            return Unexpected(UrlError::InvalidIpv6Address);
        }
        auto address = urls::parse_ipv6_address(input.substr(1, input.size() - 2));
        if (!address) return Unexpected(UrlError::InvalidIpv6Address);
        return "[" + address->to_string() + "]";
    }
    // Non-special hosts stay opaque. Only forbidden characters are refused; anything else outside
    // the reg-name set, non-ASCII bytes included, is escaped by encode_into and not lowercased.
    if (!special) {
        for (unsigned char c : input) {
            if (is_forbidden_host_char(c)) return Unexpected(UrlError::InvalidDomainCharacter);
        }
        std::string out;
        encode_into(out, input, kRegNameChars);
        return out;
    }
    // Special hosts are decoded first, so "%41" is judged and lowercased as 'a'.
    std::string domain = percent_decode(input);
    for (char& c : domain) {
        // Domains beyond ASCII need IDNA processing, which this build does not carry.
        if (static_cast<unsigned char>(c) >= 0x80) return Unexpected(UrlError::IdnaError);
        c = lower(c);
    }
    for (unsigned char c : domain) {
        if (is_forbidden_domain_char(c)) return Unexpected(UrlError::InvalidDomainCharacter);
    }
    // A domain whose last label is numeric becomes an IPv4 address or an error, never a name.
    if (ends_in_number(domain)) return parse_ipv4(domain);
    // This final pass refuses ASCII punctuation that neither forbidden list names, such as a
    // double quote.
    for (char c : domain) {
        if (!kRegNameChars(c)) return Unexpected(UrlError::InvalidDomainCharacter);
    }
    return domain;
}

// Removes "." and ".." segments from a path that begins with "/". Escaped dots are
// data, not dot segments.
std::string remove_dot_segments(std::string_view path) {
    // Works on the segments after the leading '/'. ".." drops the previous kept segment and never
    // climbs above the root. A dot segment at the end leaves an empty segment, so the result keeps
    // its trailing slash. Example: "/a/b/../c/." gives "/a/c/".
    std::vector<std::string_view> out;
    const auto segments = split(path.substr(1), '/');
    for (std::size_t i = 0; i < segments.size(); ++i) {
        const bool last = i + 1 == segments.size();
        const auto seg = segments[i];
        if (seg == "..") {
            if (!out.empty()) out.pop_back();
            if (last) out.emplace_back();
        } else if (seg == ".") {
            if (last) out.emplace_back();
        } else {
            out.push_back(seg);
        }
    }
    std::string result;
    for (auto seg : out) {
        result.push_back('/');
        result.append(seg);
    }
    return result.empty() ? std::string("/") : result;
}

struct Parts {
    std::string_view path;
    std::optional<std::string_view> query;
    std::optional<std::string_view> fragment;
};

// The first '#' ends path and query, and the first '?' before it ends the path, so a '?' inside
// the fragment stays there. Parts absent from the text are nullopt, while a bare '?' or '#' gives
// an empty but present part.
Parts split_path_query_fragment(std::string_view s) {
    Parts p;
    if (auto hash = s.find('#'); hash != std::string_view::npos) {
        p.fragment = s.substr(hash + 1);
        s = s.substr(0, hash);
    }
    if (auto q = s.find('?'); q != std::string_view::npos) {
        p.query = s.substr(q + 1);
        s = s.substr(0, q);
    }
    p.path = s;
    return p;
}

// A present but empty query or fragment still writes its '?' or '#'. Fragments use the plain query
// set for every scheme, so only the query of a special URL escapes the apostrophe.
void append_query_and_fragment(std::string& out, const Parts& parts, bool special) {
    if (parts.query) {
        out.push_back('?');
        if (special) {
            encode_into(out, *parts.query, kSpecialQueryChars);
        } else {
            encode_into(out, *parts.query, kQueryChars);
        }
    }
    if (parts.fragment) {
        out.push_back('#');
        encode_into(out, *parts.fragment, kQueryChars);
    }
}

}  // namespace

Result<Url, UrlError> Url::parse(std::string_view text) {
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
        return Unexpected(UrlError::Overflow);
    }
    const std::string input = preprocess(text);
    const auto colon = scheme_end(input);
    // Only absolute URLs parse here; a relative reference must go through join.
    if (!colon) return Unexpected(UrlError::RelativeUrlWithoutBase);

    std::string scheme = input.substr(0, *colon);
    // The scheme is lowercased before the special-scheme lookup, so "HTTP:" counts as special.
    for (char& c : scheme) c = lower(c);
    const Special* special = special_scheme(scheme);
    std::string_view rest = std::string_view(input).substr(*colon + 1);

    std::string out = scheme + ":";
    bool has_authority = false;
    if (special || rest.starts_with("//")) {
        if (special) {
            // Special schemes accept any run of slashes and backslashes before the authority, even
            // none, so "http:example.com" and "http:\\example.com" both have host example.com.
            while (!rest.empty() && (rest.front() == '/' || rest.front() == '\\')) {
                rest.remove_prefix(1);
            }
        } else {
            rest.remove_prefix(2);
        }
        // The authority ends at the first path, query or fragment delimiter; for special schemes a
        // backslash ends it too.
        const auto end = rest.find_first_of(special ? "/?#\\" : "/?#");
        std::string_view authority = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end);

        std::string_view userinfo;
        // The last '@' splits userinfo from host, so an '@' inside a password stays in the
        // userinfo and is escaped there.
        if (auto at = authority.rfind('@'); at != std::string_view::npos) {
            userinfo = authority.substr(0, at);
            authority = authority.substr(at + 1);
        }
        std::string_view host_text = authority;
        std::optional<std::string_view> port_text;
        const auto bracket = authority.rfind(']');
        auto port_colon = authority.rfind(':');
        // A colon counts as the port separator only after any closing bracket, so the colons of
        // "[::1]" stay in the host while "[::1]:8080" yields port 8080.
        if (port_colon != std::string_view::npos &&
            (bracket == std::string_view::npos || port_colon > bracket)) {
            host_text = authority.substr(0, port_colon);
            port_text = authority.substr(port_colon + 1);
        }

        const bool file = scheme == "file";
        // Special schemes need a host, except file, whose host may be empty.
        if (host_text.empty() && special && !file) return Unexpected(UrlError::EmptyHost);
        auto host = parse_host(host_text, special != nullptr);
        if (!host) return Unexpected(host.error());
        if (file && *host == "localhost") host->clear();

        std::optional<std::uint32_t> port;
        if (port_text && !port_text->empty()) {
            std::uint32_t value = 0;
            for (char c : *port_text) {
                if (!is_digit(c)) return Unexpected(UrlError::InvalidPort);
                value = value * 10 + static_cast<std::uint32_t>(c - '0');
                // Checked after each digit, so a long run of digits cannot overflow value.
                if (value > 65535) return Unexpected(UrlError::InvalidPort);
            }
            if (!(special && special->port == value)) port = value;
        }

        out += "//";
        if (!userinfo.empty()) {
            encode_into(out, userinfo, kUserinfoChars);
            out.push_back('@');
        }
        out += *host;
        if (port) out += ":" + std::to_string(*port);
        has_authority = true;
    }

    const Parts parts = split_path_query_fragment(rest);
    // Text with an authority, or whose path starts with a slash or backslash, gets a hierarchical
    // path. Any other path is opaque: it is only escaped, with no dot-segment removal.
    if (has_authority || parts.path.starts_with('/') || parts.path.starts_with('\\')) {
        std::string path(parts.path);
        if (special) {
            for (char& c : path) {
                if (c == '\\') c = '/';
            }
        }
        // A non-special URL with an authority and no path keeps an empty path.
        if (path.empty()) {
            // Hierarchical URLs of the web always have at least the root path.
            if (special) path = "/";
        } else {
            std::string encoded;
            encode_into(encoded, path, kPathChars);
            // Escaping runs first, so a byte escaped here can never form a dot segment afterwards.
            path = remove_dot_segments(encoded);
            // A path that would read as an authority is kept apart from it.
            if (!has_authority && path.starts_with("//")) path = "/." + path;
        }
        out += path;
    } else {
        encode_into(out, parts.path, kPathChars);
    }
    append_query_and_fragment(out, parts, special != nullptr);

    auto parsed = urls::parse_uri(out);
    // Every part was validated and escaped above; boost only confirms it.
    if (!parsed) return Unexpected(UrlError::InvalidDomainCharacter);
    return Url(urls::url(*parsed));
}

Result<Url, UrlError> Url::join(std::string_view reference) const {
    const std::string ref = preprocess(reference);
    // A reference with its own scheme replaces the base entirely.
    if (scheme_end(ref)) return parse(ref);

    // A base with neither an authority nor a rooted path, such as "mailto:x", can only take a
    // fragment. The base text up to any '#', plus the new fragment, is parsed again.
    const bool opaque = !url_.has_authority() && !url_.encoded_path().starts_with('/');
    if (opaque) {
        if (!ref.starts_with('#')) return Unexpected(UrlError::RelativeUrlWithCannotBeABaseBase);
        std::string text(url_.buffer().substr(0, url_.buffer().find('#')));
        return parse(text + ref);
    }

    const bool special = special_scheme(url_.scheme()) != nullptr;
    // Scheme-relative references keep only the base's scheme; for special bases, any pair of
    // slashes and backslashes counts.
    if (ref.starts_with("//") || (special && (ref.starts_with("\\\\") || ref.starts_with("/\\") ||
                                              ref.starts_with("\\/")))) {
        return parse(std::string(url_.scheme()) + ":" + ref);
    }

    Parts parts = split_path_query_fragment(ref);
    std::string path(parts.path);
    if (special) {
        for (char& c : path) {
            if (c == '\\') c = '/';
        }
    }
    std::string escaped;
    // A first segment holding ":" would read as a scheme; "./" keeps it a path.
    const auto first_segment = path.substr(0, path.find('/'));
    if (!path.starts_with('/') && first_segment.find(':') != std::string::npos) escaped = "./";
    encode_into(escaped, path, kPathChars);
    append_query_and_fragment(escaped, parts, special);

    // Resolved here rather than by the URL library, whose resolution decodes "%2F" into a
    // path separator: an escaped slash inside an id or slug must stay in its segment.
    const Parts ref_parts = split_path_query_fragment(escaped);
    // Everything in the base before its path: scheme and authority, kept exactly as already
    // serialized.
    std::string target(
        url_.buffer().substr(0, url_.buffer().size() - url_.encoded_resource().size()));
    // An empty reference path keeps the base path, and the base query too unless the reference
    // brings its own, so a bare "#frag" changes only the fragment.
    if (ref_parts.path.empty()) {
        target += url_.encoded_path();
        if (ref_parts.query) {
            target += "?" + std::string(*ref_parts.query);
        } else if (url_.has_query()) {
            target += "?" + std::string(url_.encoded_query());
        }
    } else {
        std::string merged;
        if (ref_parts.path.starts_with('/')) {
            merged = ref_parts.path;
        } else {
            const std::string_view base_path = url_.encoded_path();
            // Merging drops the base's last segment: base "/a/b" with "c" gives "/a/c". A base
            // path with no '/' gives an empty prefix, which is replaced by the root.
            merged = std::string(base_path.substr(0, base_path.rfind('/') + 1));
            if (merged.empty()) merged = "/";
            merged += ref_parts.path;
        }
        target += remove_dot_segments(merged);
        if (ref_parts.query) target += "?" + std::string(*ref_parts.query);
    }
    // The base fragment is never carried over.
    if (ref_parts.fragment) target += "#" + std::string(*ref_parts.fragment);
    // The assembled text goes through parse again and is escaped and normalized like any absolute
    // URL.
    return parse(target);
}

// Appends to any existing query with '&' and never replaces it. An empty pair list leaves the URL
// unchanged, adding no '?'.
void Url::append_query_pairs(std::span<const QueryPair> pairs) {
    if (pairs.empty()) return;
    std::string query;
    if (url_.has_query()) query = url_.encoded_query();
    if (!query.empty()) query.push_back('&');
    form_urlencode(pairs, query);
    url_.set_encoded_query(query);
}

// Escapes everything but unreserved characters, '/' and '%' included, so the value stays one
// segment. "." and ".." are escaped whole because unescaped dots would be taken as dot segments.
std::string encode_segment(std::string_view value) {
    if (value == ".") return "%2E";
    if (value == "..") return "%2E%2E";
    return urls::encode(value, urls::unreserved_chars);
}

std::string redacted(std::string_view url) {
    const auto scheme = url.find("://");
    if (scheme == std::string_view::npos) return std::string(url);
    const auto start = scheme + 3;
    // With no delimiter after the authority, npos minus start still reaches past the end, so the
    // authority runs to the end of the string.
    const auto authority = url.substr(start, url.find_first_of("/?#", start) - start);
    const auto at = authority.rfind('@');
    if (at == std::string_view::npos) return std::string(url);
    const auto colon = authority.substr(0, at).find(':');
    if (colon == std::string_view::npos) return std::string(url);
    return std::string(url.substr(0, start + colon + 1)) + "xxxxx" +
           std::string(url.substr(start + at));
}

// Writes application/x-www-form-urlencoded text: letters, digits and "*-._" stay, a space becomes
// '+', and every other byte becomes an uppercase %XX. Pairs are joined with '&', and each is
// written as key=value even when the value is empty. Example: the text "a b&c" becomes "a+b%26c".
void form_urlencode(std::span<const QueryPair> pairs, std::string& out) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    const auto encode = [&](std::string_view s) {
        for (unsigned char c : s) {
            if (is_alpha(static_cast<char>(c)) || is_digit(static_cast<char>(c)) || c == '*' ||
                c == '-' || c == '.' || c == '_') {
                out.push_back(static_cast<char>(c));
            } else if (c == ' ') {
                out.push_back('+');
            } else {
                out.push_back('%');
                out.push_back(kHex[c >> 4]);
                out.push_back(kHex[c & 0xF]);
            }
        }
    };
    bool first = true;
    for (const auto& [key, value] : pairs) {
        if (!first) out.push_back('&');
        first = false;
        encode(key);
        out.push_back('=');
        encode(value);
    }
}

}  // namespace tessivar_core::url
