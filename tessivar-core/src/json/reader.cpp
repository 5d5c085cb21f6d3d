/*
 * Reads JSON text with one cursor that only moves forward through a single buffer, offering scalar
 * readers, step-by-step container walking and whole-value reading into a Value or skipping.
 * Objects are walked by calling next_key, then colon, then reading the value, until next_key
 * reports End, then end_object; arrays use next_element and end_array the same way, with enter and
 * leave around each container. The failure paths shown record an Error through fail or fail_peek
 * and return false or Next::Error. Strings come back as views into the input or into the shared
 * scratch_ buffer, and numbers as unsigned, signed or double according to their text.
 */
#include <bit>
#include <bitset>
#include <charconv>
#include <cstring>
#include <system_error>
#include <vector>

#include "tessivar_core/json/reader.hpp"

namespace tessivar_core::json {
namespace {

constexpr bool is_digit(unsigned char c) {
    return c >= '0' && c <= '9';
}

// Multiplying a byte by kOnes copies it into all eight lanes, e.g. kOnes * '"' has 0x22 in every
// byte; kHighs selects the top bit of each lane.
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighs = 0x8080808080808080ULL;

// The first byte of [p, end) that ends the plain run of a string: a quote, a backslash,
// a control character or the start of a multi-byte sequence.
const char* find_special(const char* p, const char* end) {
    // Eight bytes at a time only on little-endian hosts, where the lowest flag bit belongs to the
    // earliest byte; other hosts, and the last fewer than eight bytes, take the byte loop below.
    if constexpr (std::endian::native == std::endian::little) {
        while (end - p >= 8) {
            std::uint64_t x;
            std::memcpy(&x, p, 8);
            // XOR turns each byte equal to the target into zero, so finding quotes and backslashes
            // becomes finding zero lanes.
            const std::uint64_t quote = x ^ (kOnes * '"');
            const std::uint64_t slash = x ^ (kOnes * '\\');
            // A borrow only ever flags bytes above a genuine hit, so the lowest flag is exact.
            const std::uint64_t m = ((quote - kOnes) & ~quote) | ((slash - kOnes) & ~slash) |
                                    ((x - kOnes * 0x20) & ~x) | x;
            // The terms set a lane's top bit for a zero lane after XOR, for a byte below 0x20
            // where subtracting 0x20 borrows, and through x itself for any byte at or above 0x80.
            // countr_zero / 8 gives the byte index, e.g. a quote as the third byte sets bit 23,
            // and 23 / 8 = 2.
            if (m & kHighs) return p + std::countr_zero(m & kHighs) / 8;
            p += 8;
        }
    }
    // The same four tests one byte at a time; end is returned when the plain run reaches the end
    // of input.
    for (; p != end; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) return p;
    }
    return end;
}

// Length of the well-formed UTF-8 sequence at p, or 0.
std::size_t utf8_length(const char* p, const char* end) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(p[i]); };
    const std::size_t avail = static_cast<std::size_t>(end - p);
    const unsigned char c = b(0);
    const auto cont = [&](std::size_t i) { return i < avail && (b(i) & 0xC0) == 0x80; };
    // Lead bytes C2..DF take one continuation byte; C0 and C1 could only give overlong forms of
    // ASCII and fall through to the final return 0.
    if (c >= 0xC2 && c <= 0xDF) return cont(1) ? 2 : 0;
    if (c >= 0xE0 && c <= 0xEF) {
        // b(1) is read only after avail shows that byte exists; cont checks its own index.
        if (avail < 2) return 0;
        // The second byte's range is narrowed so that E0 excludes overlong three-byte forms and ED
        // excludes the surrogates U+D800..U+DFFF, e.g. ED A0 80 fails because A0 is above 9F.
        const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
        if (b(1) < lo || b(1) > hi) return 0;
        return cont(2) ? 3 : 0;
    }
    if (c >= 0xF0 && c <= 0xF4) {
        if (avail < 2) return 0;
        // F0 needs a second byte of at least 90 to exclude overlong forms and F4 at most 8F to
        // stay at or below U+10FFFF; leads F5 and above return 0.
        const unsigned char lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
        if (b(1) < lo || b(1) > hi) return 0;
        return cont(2) && cont(3) ? 4 : 0;
    }
    return 0;
}

// Chooses one to four bytes by the size of the code point, e.g. U+00E9 gives 0xC0 | 3 = C3 and
// 0x80 | 0x29 = A9; the escape decoder passes at most U+10FFFF.
void push_utf8(std::string& out, std::uint32_t cp) {
    if (cp < 0x80) {
        out.push_back(static_cast<char>(cp));
    } else if (cp < 0x800) {
        out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else if (cp < 0x10000) {
        out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    } else {
        out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
    }
}

// Returns -1 for a non-hex byte so the caller can mark the escape as bad.
int hex_value(unsigned char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Whether the magnitude of a well-formed JSON number lies below one (its first
// significant digit stands after the decimal point).
bool below_one(const char* p, const char* end) {
    // Called only when from_chars reports out of range, to tell underflow from overflow by where
    // the first nonzero digit falls, shifted by the exponent.
    if (*p == '-') ++p;
    long long place = -1;  // decimal place of the first significant digit
    bool found = false;
    for (; p != end && is_digit(static_cast<unsigned char>(*p)); ++p) {
        // Leading zeros of the integer part are passed over; each later integer digit moves the
        // first significant digit one place higher, e.g. 120 gives place 2.
        if (!found && *p != '0') {
            found = true;
            place = 0;
        } else if (found) {
            ++place;
        }
    }
    if (p != end && *p == '.') {
        long long i = 0;
        for (++p; p != end && is_digit(static_cast<unsigned char>(*p)); ++p) {
            ++i;
            // With no significant integer digit, the first nonzero fraction digit fixes a negative
            // place, e.g. 0.005 gives place -3.
            if (!found && *p != '0') {
                found = true;
                place = -i;
            }
        }
    }
    // Every digit is zero, so the value is zero and counts as below one.
    if (!found) return true;
    long long exp = 0;
    if (p != end && (*p == 'e' || *p == 'E')) {
        ++p;
        const bool neg = *p == '-';
        if (*p == '-' || *p == '+') ++p;
        for (; p != end; ++p) {
            // Accumulation stops growing once it reaches a billion, far beyond any double's range,
            // so long long cannot overflow on huge exponents.
            if (exp < 1'000'000'000) exp = exp * 10 + (*p - '0');
        }
        if (neg) exp = -exp;
    }
    // E.g. 0.05e1 gives place -2 plus exp 1 = -1, below one; 12e-1 gives place 1 plus exp -1 = 0,
    // not below one.
    return place + exp < 0;
}

}  // namespace

// ---------------------------------------------------------------- failures

Error Reader::error_at(std::string message, const char* at) const {
    // Positions are worked out only on failure: lines counted from 1, each byte of the
    // line one column, so the column is the number of bytes read on that line.
    std::size_t line = 1;
    const char* line_start = begin_;
    for (const char* p = begin_; p != at; ++p) {
        if (*p == '\n') {
            ++line;
            line_start = p + 1;
        }
    }
    return Error{std::move(message), line, static_cast<std::size_t>(at - line_start)};
}

// Reports at the cursor itself.
bool Reader::fail(std::string message) {
    error_ = error_at(std::move(message), pos_);
    return false;
}

// Reports one byte past pos_, so the byte at pos_ counts as read; at the end of input the position
// stays at the end.
bool Reader::fail_peek(std::string message) {
    error_ = error_at(std::move(message), pos_ == end_ ? end_ : pos_ + 1);
    return false;
}

// Message form shared with invalid_value: the kind of value found, then what the caller wanted.
bool Reader::invalid_type(std::string_view found, std::string_view expected) {
    std::string m = "invalid type: ";
    m.append(found).append(", expected ").append(expected);
    return fail(std::move(m));
}

bool Reader::invalid_value(std::string_view found, std::string_view expected) {
    std::string m = "invalid value: ";
    m.append(found).append(", expected ").append(expected);
    return fail(std::move(m));
}

bool Reader::invalid_type(std::string_view expected) {
    // The value found is read first, so that the text names it and the position lies
    // after it; an array or object is named without being read.
    std::string found;
    // -1 from peek stands for the end of input.
    switch (peek()) {
        case -1:
            return eof_value();
        case 'n':
            ++pos_;
            if (!literal("ull")) return false;
            found = "null";
            break;
        case 't':
            ++pos_;
            if (!literal("rue")) return false;
            found = "boolean `true`";
            break;
        case 'f':
            ++pos_;
            if (!literal("alse")) return false;
            found = "boolean `false`";
            break;
        case '"': {
            ++pos_;
            std::string_view s;
            if (!scan_string(s)) return false;
            found = describe_string(s);
            break;
        }
        case '[':
            found = "sequence";
            break;
        case '{':
            found = "map";
            break;
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9': {
            Number n;
            if (!scan_number(&n)) return false;
            found = describe(n);
            break;
        }
        default:
            // A byte that cannot start any value is reported as such rather than as a type
            // mismatch.
            return fail_peek("expected value");
    }
    // fail in the two-argument form uses pos_, now past the value read above; for an array or
    // object this function has not moved pos_.
    return invalid_type(found, expected);
}

bool Reader::duplicate_field(std::string_view key) {
    // The record's reading ends here; the reader still looks past whitespace for the
    // object's end, which moves the reported position as the user sees it.
    std::string m = "duplicate field `";
    m.append(key).append("`");
    if (peek() == '}') ++pos_;
    return fail(std::move(m));
}

bool Reader::missing_field(std::string_view key) {
    std::string m = "missing field `";
    m.append(key).append("`");
    return fail(std::move(m));
}

// ---------------------------------------------------------------- scalars

bool Reader::literal(const char* rest) {
    // Each byte is consumed before it is compared, so a mismatch reports just past the wrong byte,
    // e.g. nulx reports after x; running out first gives the EOF text.
    for (; *rest; ++rest) {
        if (pos_ == end_) return fail("EOF while parsing a value");
        if (*pos_++ != *rest) return fail("expected ident");
    }
    return true;
}

bool Reader::read_null() {
    const int c = peek();
    if (c == 'n') {
        ++pos_;
        return literal("ull");
    }
    // Any other value is read by invalid_type so the message names it, e.g. invalid type: boolean
    // `true`, expected unit.
    return c < 0 ? eof_value() : invalid_type("unit");
}

bool Reader::read_bool(bool& out) {
    switch (peek()) {
        case 't':
            ++pos_;
            out = true;
            return literal("rue");
        case 'f':
            ++pos_;
            out = false;
            return literal("alse");
        case -1:
            return eof_value();
        default:
            return invalid_type("a boolean");
    }
}

bool Reader::read_str(std::string_view& out, std::string_view expected) {
    const int c = peek();
    // The view may point into the text or into scratch_; scan_string sets how long it lasts.
    if (c != '"') return c < 0 ? eof_value() : invalid_type(expected);
    ++pos_;
    return scan_string(out);
}

bool Reader::read_string(std::string& out, std::string_view expected) {
    std::string_view s;
    if (!read_str(s, expected)) return false;
    // Copied into an owned string, so the result survives later escaped strings that reuse
    // scratch_.
    out.assign(s);
    return true;
}

bool Reader::scan_string(std::string_view& out) {
    // Runs without escapes are returned as views into the text; only a string with an
    // escape is copied, into the scratch buffer.
    const char* start = pos_;
    // pos_ sits just after the opening quote; start marks the beginning of the current plain run.
    const char* p = pos_;
    bool copied = false;
    for (;;) {
        p = find_special(p, end_);
        if (p == end_) {
            pos_ = end_;
            return fail("EOF while parsing a string");
        }
        const unsigned char c = static_cast<unsigned char>(*p);
        if (c == '"') {
            // Once an escape was seen, scratch_ holds everything before the last run, so the run
            // is added and the view covers scratch_; that view lasts only until the next escaped
            // string clears scratch_.
            if (copied) {
                scratch_.append(start, p);
                out = scratch_;
            } else {
                out = std::string_view(start, static_cast<std::size_t>(p - start));
            }
            pos_ = p + 1;
            return true;
        }
        // Valid multi-byte sequences stay inside the plain run; an invalid one fails with the
        // position just past its first byte.
        if (c >= 0x80) {
            const std::size_t n = utf8_length(p, end_);
            if (n == 0) {
                pos_ = p + 1;
                return fail("invalid unicode code point");
            }
            p += n;
            continue;
        }
        // E.g. for a\nb, scratch_ gets a, then the newline from scan_escape, and the run restarts
        // at b, which the closing quote appends.
        if (c == '\\') {
            if (!copied) {
                scratch_.clear();
                copied = true;
            }
            scratch_.append(start, p);
            if (!scan_escape(p)) return false;
            start = p;
            continue;
        }
        // Only a byte below 0x20 reaches here, since find_special stops at nothing else.
        pos_ = p + 1;
        return fail("control character (\\u0000-\\u001F) found while parsing a string");
    }
}

bool Reader::scan_escape(const char*& p) {
    // p is at the backslash; on success it is past the escape, which is appended to
    // the scratch buffer.
    pos_ = p + 1;
    // A backslash is the last byte of the text.
    if (pos_ == end_) return fail("EOF while parsing a string");
    const char e = *pos_++;
    switch (e) {
        case '"':
            scratch_.push_back('"');
            break;
        case '\\':
            scratch_.push_back('\\');
            break;
        case '/':
            scratch_.push_back('/');
            break;
        case 'b':
            scratch_.push_back('\b');
            break;
        case 'f':
            scratch_.push_back('\f');
            break;
        case 'n':
            scratch_.push_back('\n');
            break;
        case 'r':
            scratch_.push_back('\r');
            break;
        case 't':
            scratch_.push_back('\t');
            break;
        case 'u': {
            // All four bytes are consumed even when one is not hex, so a bad escape reports after
            // the four digits; fail returns false, so the lambda yields false whenever ok is
            // false.
            const auto hex4 = [&](std::uint32_t& v) {
                if (end_ - pos_ < 4) {
                    pos_ = end_;
                    return fail("EOF while parsing a string");
                }
                v = 0;
                bool ok = true;
                for (int i = 0; i < 4; ++i) {
                    const int h = hex_value(static_cast<unsigned char>(pos_[i]));
                    ok = ok && h >= 0;
                    v = v << 4 | static_cast<std::uint32_t>(h < 0 ? 0 : h);
                }
                pos_ += 4;
                return ok || fail("invalid escape");
            };
            std::uint32_t cp;
            if (!hex4(cp)) return false;
            // A low surrogate may only follow a high one, so one standing first is refused.
            if (cp >= 0xDC00 && cp <= 0xDFFF) return fail("lone leading surrogate in hex escape");
            if (cp >= 0xD800 && cp <= 0xDBFF) {
                // A character beyond the basic plane comes as two escapes.
                for (char want : {'\\', 'u'}) {
                    // The high surrogate must be followed directly by a backslash and u; any other
                    // byte fails after being consumed.
                    if (pos_ == end_) return fail("EOF while parsing a string");
                    if (*pos_++ != want) return fail("unexpected end of hex escape");
                }
                std::uint32_t lo;
                if (!hex4(lo)) return false;
                if (lo < 0xDC00 || lo > 0xDFFF) return fail("lone leading surrogate in hex escape");
                cp = 0x10000 + ((cp - 0xD800) << 10) + (lo - 0xDC00);
            }
            push_utf8(scratch_, cp);
            break;
        }
        default:
            return fail("invalid escape");
    }
    p = pos_;
    return true;
}

bool Reader::read_number(Number& out) {
    return scan_number(&out);
}

bool Reader::scan_number(Number* out) {
    // The grammar of JSON numbers, with the reader's texts where it is broken. Integers
    // are accumulated exactly; anything else is converted once from its whole text.
    const char* start = pos_;
    // start keeps the minus sign so that from_chars later sees the whole text.
    const bool negative = *pos_ == '-';
    if (negative) ++pos_;
    if (pos_ == end_) return fail("EOF while parsing a value");
    const unsigned char lead = static_cast<unsigned char>(*pos_++);
    std::uint64_t sig = 0;
    bool overflow = false;
    // A leading zero must stand alone before any fraction or exponent, so 01 is refused with the
    // position after its second digit.
    if (lead == '0') {
        if (pos_ != end_ && is_digit(static_cast<unsigned char>(*pos_)))
            return fail_peek("invalid number");
    } else if (lead >= '1' && lead <= '9') {
        sig = lead - '0';
        while (pos_ != end_ && is_digit(static_cast<unsigned char>(*pos_))) {
            const unsigned d = static_cast<unsigned char>(*pos_) - '0';
            if (!overflow) {
                // Tests sig * 10 + d <= UINT64_MAX without overflowing; 18446744073709551615 still
                // fits, one more digit sets overflow, and later digits are consumed but no longer
                // added.
                if (sig > (UINT64_MAX - d) / 10) {
                    overflow = true;
                } else {
                    sig = sig * 10 + d;
                }
            }
            ++pos_;
        }
    } else {
        return fail("invalid number");
    }
    // An integer too large for 64 bits becomes a float converted from its text.
    bool is_float = overflow;
    if (pos_ != end_ && *pos_ == '.') {
        ++pos_;
        // A fraction needs at least one digit, so 1. and 1.e5 fail.
        if (pos_ == end_) return fail_peek("EOF while parsing a value");
        if (!is_digit(static_cast<unsigned char>(*pos_))) return fail_peek("invalid number");
        while (pos_ != end_ && is_digit(static_cast<unsigned char>(*pos_))) ++pos_;
        is_float = true;
    }
    if (pos_ != end_ && (*pos_ == 'e' || *pos_ == 'E')) {
        ++pos_;
        if (pos_ != end_ && (*pos_ == '+' || *pos_ == '-')) ++pos_;
        // The exponent needs a digit after its optional sign, so 1e+ fails at the end and 1ex
        // fails at x.
        if (pos_ == end_) return fail("EOF while parsing a value");
        if (!is_digit(static_cast<unsigned char>(*pos_++))) return fail("invalid number");
        while (pos_ != end_ && is_digit(static_cast<unsigned char>(*pos_))) ++pos_;
        is_float = true;
    }
    // A null target only checks the grammar, as skip_value uses it.
    if (out == nullptr) return true;
    if (!is_float) {
        // -0 is stored as unsigned zero, so the sign of an integer zero is dropped.
        if (!negative || sig == 0) {
            out->kind = Number::Kind::Unsigned;
            out->u = sig;
        } else if (sig <= static_cast<std::uint64_t>(INT64_MAX) + 1) {
            out->kind = Number::Kind::Signed;
            out->i = static_cast<std::int64_t>(0 - sig);
        } else {
            // More negative than INT64_MIN, the value becomes a double and may round.
            out->kind = Number::Kind::Float;
            out->f = -static_cast<double>(sig);
        }
        return true;
    }
    double v = 0;
    // from_chars parses the whole number, minus sign included, to the nearest double.
    const auto [ptr, ec] = std::from_chars(start, pos_, v);
    if (ec == std::errc::result_out_of_range) {
        // Too small rounds to zero; only too large is refused.
        if (!below_one(start, pos_)) return fail("number out of range");
        // E.g. 1e-400 gives positive zero and -1e-400 negative zero, while 1e400 fails.
        v = negative ? -0.0 : 0.0;
    } else if (ec != std::errc() || ptr != pos_) {
        return fail("invalid number");
    }
    out->kind = Number::Kind::Float;
    out->f = v;
    return true;
}

bool Reader::read_f64(double& out, std::string_view expected) {
    const int c = peek();
    // Only a number is accepted; any other value is read and named by invalid_type.
    if (c != '-' && (c < '0' || c > '9')) return c < 0 ? eof_value() : invalid_type(expected);
    Number n;
    if (!scan_number(&n)) return false;
    switch (n.kind) {
        case Number::Kind::Unsigned:
            // Integers above 2^53 may round in this conversion.
            out = static_cast<double>(n.u);
            break;
        case Number::Kind::Signed:
            out = static_cast<double>(n.i);
            break;
        case Number::Kind::Float:
            out = n.f;
            break;
    }
    return true;
}

// ---------------------------------------------------------------- containers

Next Reader::next_key(bool& first, std::string_view& key) {
    // first stays true until the first key: a comma is allowed only after an item, and End is
    // returned without consuming the brace, which end_object then takes.
    int c = peek();
    if (c == '}') return Next::End;
    // A comma after an earlier member is consumed, and what follows must be a key.
    if (c == ',' && !first) {
        ++pos_;
        c = peek();
    } else if (c < 0) {
        fail_peek("EOF while parsing an object");
        return Next::Error;
    } else if (first) {
        // No comma comes before the first key; a comma here falls through to key must be a string.
        first = false;
    } else {
        fail_peek("expected `,` or `}`");
        return Next::Error;
    }
    if (c == '"') {
        ++pos_;
        // The key view follows scan_string's lifetime rule, and the caller must call colon before
        // reading the value.
        return scan_string(key) ? Next::Item : Next::Error;
    }
    // Reached only after a comma, since a brace on the first step returned End above, so {"a":1,}
    // is refused.
    if (c == '}') {
        fail_peek("trailing comma");
    } else if (c < 0) {
        eof_value();
    } else {
        fail_peek("key must be a string");
    }
    return Next::Error;
}

bool Reader::colon() {
    const int c = peek();
    if (c == ':') {
        ++pos_;
        return true;
    }
    return fail_peek(c < 0 ? "EOF while parsing an object" : "expected `:`");
}

bool Reader::end_object() {
    switch (peek()) {
        case '}':
            ++pos_;
            return true;
        case ',':
            return fail_peek("trailing comma");
        case -1:
            return fail_peek("EOF while parsing an object");
        default:
            return fail_peek("trailing characters");
    }
}

// Same protocol as next_key, except that on Item nothing is consumed and the caller reads the
// element at the peeked byte.
Next Reader::next_element(bool& first) {
    int c = peek();
    if (c == ']') return Next::End;
    if (c == ',' && !first) {
        ++pos_;
        c = peek();
    } else if (c < 0) {
        fail_peek("EOF while parsing a list");
        return Next::Error;
    } else if (first) {
        first = false;
    } else {
        fail_peek("expected `,` or `]`");
        return Next::Error;
    }
    if (c == ']') {
        fail_peek("trailing comma");
        return Next::Error;
    }
    if (c < 0) {
        eof_value();
        return Next::Error;
    }
    return Next::Item;
}

bool Reader::end_array() {
    switch (peek()) {
        case ']':
            ++pos_;
            return true;
        case ',':
            // Consumes the comma and peeks again: a closing bracket gives trailing comma, anything
            // else trailing characters.
            ++pos_;
            return fail_peek(peek() == ']' ? "trailing comma" : "trailing characters");
        case -1:
            return fail_peek("EOF while parsing a list");
        default:
            return fail_peek("trailing characters");
    }
}

// ---------------------------------------------------------------- whole values

bool Reader::skip_value() {
    // Iterative, with its own stack of open containers, so that skipping never grows the
    // call stack; each container still counts against the nesting limit, which bounds
    // that stack. A bit per level: set for an array, clear for an object.
    std::bitset<kMaxDepth> is_array;
    // open counts the containers on the bitset stack; is_array[open - 1] is the innermost one.
    std::size_t open = 0;
    bool first = true;
    // E.g. [1,{}]: the bracket pushes an array, 1 is read, the comma gives the next item, the
    // brace pushes an object, the closing brace pops it, the closing bracket pops the array and
    // open reaches 0.
    for (;;) {
        // At a value.
        switch (peek()) {
            case -1:
                return eof_value();
            case 'n':
                ++pos_;
                if (!literal("ull")) return false;
                break;
            case 't':
                ++pos_;
                if (!literal("rue")) return false;
                break;
            case 'f':
                ++pos_;
                if (!literal("alse")) return false;
                break;
            case '"': {
                ++pos_;
                std::string_view s;
                if (!scan_string(s)) return false;
                break;
            }
            case '[':
            case '{': {
                // Tells an array from an object by the byte peek stopped at, before enter runs.
                const bool array = *pos_ == '[';
                if (!enter()) return false;
                is_array[open++] = array;
                // A new container has no items yet, so the first-item rule for separators applies.
                first = true;
                break;
            }
            case '-':
            case '0':
            case '1':
            case '2':
            case '3':
            case '4':
            case '5':
            case '6':
            case '7':
            case '8':
            case '9':
                // Numbers are checked against the grammar without being converted.
                if (!scan_number(nullptr)) return false;
                break;
            default:
                return fail_peek("expected value");
        }
        // After a value, or just inside a container: close what ends, then find the
        // next value.
        for (;;) {
            // With no container open, the value just read was the whole value.
            if (open == 0) return true;
            Next step;
            if (is_array[open - 1]) {
                step = next_element(first);
            } else {
                std::string_view key;
                step = next_key(first, key);
                // In an object the key is scanned and dropped, and the colon must follow before
                // the outer loop reads the member's value.
                if (step == Next::Item && !colon()) return false;
            }
            if (step == Next::Error) return false;
            if (step == Next::Item) break;
            // End leaves the closer that next_element or next_key peeked at for this step to
            // consume.
            ++pos_;  // the closing bracket or brace
            leave();
            --open;
            // The closed container is an item of its parent, so the parent now needs a comma
            // before another item.
            first = false;
        }
    }
}

// Recursive counterpart of skip_value that builds the value; each container passes through enter,
// as in skip_value.
bool Reader::read_value(Value& out) {
    switch (peek()) {
        case -1:
            return eof_value();
        case 'n':
            ++pos_;
            // Scalars are stored before their literal is checked, so out may change even when
            // reading fails.
            out = nullptr;
            return literal("ull");
        case 't':
            ++pos_;
            out = true;
            return literal("rue");
        case 'f':
            ++pos_;
            out = false;
            return literal("alse");
        case '"': {
            ++pos_;
            std::string_view s;
            if (!scan_string(s)) return false;
            out = Value(s);
            return true;
        }
        case '[':
            return read_array_value(out);
        case '{':
            return read_object_value(out);
        case '-':
        case '0':
        case '1':
        case '2':
        case '3':
        case '4':
        case '5':
        case '6':
        case '7':
        case '8':
        case '9': {
            Number n;
            if (!scan_number(&n)) return false;
            // Each number is stored as the unsigned, signed or double alternative of Value
            // according to its kind.
            switch (n.kind) {
                case Number::Kind::Unsigned:
                    out = n.u;
                    break;
                case Number::Kind::Signed:
                    out = n.i;
                    break;
                case Number::Kind::Float:
                    out = n.f;
                    break;
            }
            return true;
        }
        default:
            return fail_peek("expected value");
    }
}

bool Reader::read_array_value(Value& out) {
    if (!enter()) return false;
    Array items;
    bool first = true;
    for (;;) {
        const Next step = next_element(first);
        if (step == Next::End) break;
        if (step == Next::Error) return false;
        items.emplace_back();
        if (!read_value(items.back())) return false;
    }
    // leave comes before end_array; out is assigned only after the closing bracket is read, so a
    // failure leaves out as it was.
    leave();
    if (!end_array()) return false;
    out = std::move(items);
    return true;
}

bool Reader::read_object_value(Value& out) {
    if (!enter()) return false;
    std::vector<Object::Member> members;
    bool first = true;
    std::string_view key;
    for (;;) {
        const Next step = next_key(first, key);
        if (step == Next::End) break;
        if (step == Next::Error) return false;
        // The key is copied into a std::string because its view may point into scratch_, which the
        // next escaped string rewrites.
        members.emplace_back(std::string(key), Value());
        if (!colon() || !read_value(members.back().second)) return false;
    }
    leave();
    if (!end_object()) return false;
    // Members are passed in text order, duplicates included, and from_members decides how they are
    // stored.
    out = Object::from_members(std::move(members));
    return true;
}

}  // namespace tessivar_core::json
