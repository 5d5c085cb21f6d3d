/*
 * Parses timestamps made of a date, "T", "t" or a space, a time, an optional fraction, and Z, UTC
 * or a numeric offset into DateTime, and formats a DateTime back as UTC text ending in Z. Parser
 * consumes the text left to right and records in err_ why a step failed; run then checks calendar
 * ranges, folds the offset and any leap second into Unix seconds and nanoseconds, and rechecks the
 * year. days_from_civil and civil_from_days convert between proleptic Gregorian dates and days
 * since 1970-01-01 using 400-year eras.
 */
#include <array>
#include <charconv>
#include <cstdint>
#include <limits>

#include "tessivar_core/datetime.hpp"

namespace tessivar_core {
namespace {

using E = DateTimeError;

// The calendar spans these years, before and after the offset is applied.
constexpr std::int64_t kMinYear = -262143;
constexpr std::int64_t kMaxYear = 262142;

constexpr std::int64_t floor_div(std::int64_t a, std::int64_t b) {
    // Division rounding toward negative infinity: floor_div(-1, 400) is -1 where plain division
    // gives 0.
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)));
}

// Days since 1970-01-01 of a proleptic Gregorian date.
constexpr std::int64_t days_from_civil(std::int64_t y, std::int64_t m, std::int64_t d) {
    // Counting years from March puts the leap day at the end of each year; January and February
    // belong to the year before.
    y -= m <= 2;
    const std::int64_t era = floor_div(y, 400);
    const std::int64_t yoe = y - era * 400;
    // Day of the year counted from 1 March: 1 March gives 0 and 1 January gives (153 * 10 + 2) / 5
    // = 306.
    const std::int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 146097 is the number of days in 400 Gregorian years; 1970-01-01 comes out as 719468 before
    // the subtraction, so it becomes day 0.
    return era * 146097 + doe - 719468;
}

struct Civil {
    std::int64_t year;
    unsigned month, day;
};

constexpr Civil civil_from_days(std::int64_t z) {
    // Inverse of days_from_civil: after the same shift, day 0 is 0000-03-01, the first day of era
    // 0.
    z += 719468;
    const std::int64_t era = floor_div(z, 146097);
    const std::int64_t doe = z - era * 146097;
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const auto d = static_cast<unsigned>(doy - (153 * mp + 2) / 5 + 1);
    const auto m = static_cast<unsigned>(mp < 10 ? mp + 3 : mp - 9);
    return {yoe + era * 400 + (m <= 2), m, d};
}

constexpr bool is_leap(std::int64_t y) {
    return y % 4 == 0 && (y % 100 != 0 || y % 400 == 0);
}

constexpr unsigned days_in_month(std::int64_t y, std::int64_t m) {
    constexpr std::array<unsigned, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && is_leap(y) ? 29 : days[static_cast<std::size_t>(m - 1)];
}

// Length of the whitespace character (as Unicode defines it) at the start of s, or 0.
std::size_t space_length(std::string_view s) {
    const auto b = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    // s must not be empty; every caller checks that first.
    const unsigned char c = b(0);
    if (c == ' ' || (c >= 0x09 && c <= 0x0D)) return 1;
    if (c == 0xC2 && s.size() >= 2 && (b(1) == 0x85 || b(1) == 0xA0)) return 2;
    if (s.size() < 3) return 0;
    if (c == 0xE1 && b(1) == 0x9A && b(2) == 0x80) return 3;  // U+1680
    if (c == 0xE2 && b(1) == 0x80 &&
        (b(2) <= 0x8A || b(2) == 0xA8 || b(2) == 0xA9 || b(2) == 0xAF)) {
        return 3;  // U+2000–U+200A, U+2028, U+2029, U+202F
    }
    if (c == 0xE2 && b(1) == 0x81 && b(2) == 0x9F) return 3;  // U+205F
    if (c == 0xE3 && b(1) == 0x80 && b(2) == 0x80) return 3;  // U+3000
    return 0;
}

void trim_start(std::string_view& s) {
    while (!s.empty()) {
        const std::size_t n = space_length(s);
        if (n == 0) return;
        s.remove_prefix(n);
    }
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

// The text is read piece by piece, each step failing with the kind of the first thing
// that does not fit; the order of the checks decides which message the user sees.
class Parser {
  public:
    explicit Parser(std::string_view s) : s_(s) {}

    Result<DateTime, E> run() {
        // The fields are read only after every step has set them; nano and offset stay zero when
        // the text has no fraction or no numeric zone.
        std::int64_t year, month, day, hour, minute, second, nano = 0, offset = 0;
        if (!year_number(year)) return fail();
        if (!literal('-') || !number_field(2, month, 1, 12)) return fail();
        if (!literal('-') || !number_field(2, day, 1, 31)) return fail();
        // A date without a time cannot name a unique instant.
        if (s_.empty()) return Unexpected(E::NotEnough);
        if (s_[0] != 'T' && s_[0] != 't' && s_[0] != ' ') return Unexpected(E::Invalid);
        s_.remove_prefix(1);
        if (!number_field(2, hour, 0, 23)) return fail();
        if (!literal(':') || !number_field(2, minute, 0, 59)) return fail();
        if (!literal(':') || !number_field(2, second, 0, 60)) return fail();
        if (!s_.empty() && s_[0] == '.') {
            s_.remove_prefix(1);
            if (!fraction(nano)) return fail();
        }
        // Whitespace may stand before the zone, and a zone must follow, so zone can read s_[0].
        trim_start(s_);
        if (s_.empty()) return Unexpected(E::NotEnough);
        // "UTC" in any letter case means offset zero.
        if (s_.size() >= 3 && (s_[0] | 0x20) == 'u' && (s_[1] | 0x20) == 't' &&
            (s_[2] | 0x20) == 'c') {
            s_.remove_prefix(3);
        } else if (!zone(offset)) {
            return fail();
        }
        trim_start(s_);
        if (!s_.empty()) return Unexpected(E::TooLong);

        // Calendar checks come only after the whole text has parsed, so syntax errors take
        // precedence; 31 February fails here as OutOfRange.
        if (year < kMinYear || year > kMaxYear || day > days_in_month(year, month)) {
            return Unexpected(E::OutOfRange);
        }
        // zone takes hours from 00 to 99, so this rejects offsets of 24:00 and more.
        if (offset <= -86400 || offset >= 86400) return Unexpected(E::OutOfRange);
        std::uint32_t leap = 0;
        // A leap second is stored as second 59 with one extra second in the nanoseconds; to_string
        // turns it back into 60.
        if (second == 60) {
            second = 59;
            leap = 1'000'000'000;
        }
        // The offset is subtracted: 12:00+02:00 is 10:00 UTC.
        const std::int64_t secs =
            days_from_civil(year, month, day) * 86400 + hour * 3600 + minute * 60 + second - offset;
        // The offset can push the instant across a year boundary, so the UTC year is checked
        // again.
        const std::int64_t y = civil_from_days(floor_div(secs, 86400)).year;
        if (y < kMinYear || y > kMaxYear) return Unexpected(E::OutOfRange);
        return DateTime::from_unix(secs, static_cast<std::uint32_t>(nano) + leap);
    }

  private:
    Unexpected<E> fail() const { return Unexpected(err_); }
    // Returning false lets each check be written as a condition or error(kind).
    bool error(E e) {
        err_ = e;
        return false;
    }

    // Between 1 and `max` digits; fewer than `min` is premature or invalid.
    bool digits(std::size_t min, std::size_t max, std::int64_t& v) {
        // Too few characters left is TooShort and a non-digit among the first min is Invalid;
        // after that a non-digit just ends the number.
        if (s_.size() < min) return error(E::TooShort);
        v = 0;
        std::size_t i = 0;
        for (; i < max && i < s_.size(); ++i) {
            if (!is_digit(s_[i])) {
                if (i < min) return error(E::Invalid);
                break;
            }
            // Stops before v * 10 + 9 could pass the int64 maximum.
            if (v > (std::numeric_limits<std::int64_t>::max() - 9) / 10)
                return error(E::OutOfRange);
            v = v * 10 + (s_[i] - '0');
        }
        s_.remove_prefix(i);
        return true;
    }

    bool number_field(std::size_t width, std::int64_t& v, std::int64_t lo, std::int64_t hi) {
        // Whitespace may precede each field and one digit is enough, so "2024-1-2" reads as 2
        // January.
        trim_start(s_);
        if (!digits(1, width, v)) return false;
        return (v >= lo && v <= hi) || error(E::OutOfRange);
    }

    // Four digits, or a sign and any number of them.
    bool year_number(std::int64_t& v) {
        trim_start(s_);
        // A signed year takes any number of digits, overflow being caught in digits; an unsigned
        // one stops after four, so "20245-01-01" fails on the fifth digit as Invalid.
        if (!s_.empty() && (s_[0] == '+' || s_[0] == '-')) {
            const bool negative = s_[0] == '-';
            s_.remove_prefix(1);
            if (!digits(1, std::numeric_limits<std::size_t>::max(), v)) return false;
            if (negative) v = -v;
        } else if (!digits(1, 4, v)) {
            return false;
        }
        return (v >= std::numeric_limits<std::int32_t>::min() &&
                v <= std::numeric_limits<std::int32_t>::max()) ||
               error(E::OutOfRange);
    }

    bool literal(char c) {
        trim_start(s_);
        if (s_.empty()) return error(E::TooShort);
        if (s_[0] != c) return error(E::Invalid);
        s_.remove_prefix(1);
        return true;
    }

    // Up to nine digits count; further digits are passed over.
    bool fraction(std::int64_t& nano) {
        const std::size_t before = s_.size();
        if (!digits(1, 9, nano)) return false;
        // before - s_.size() is the number of digits read; example: ".5" gives 500000000 ns, and
        // ".1234567891" keeps 123456789.
        for (std::size_t n = before - s_.size(); n < 9; ++n) nano *= 10;
        while (!s_.empty() && is_digit(s_[0])) s_.remove_prefix(1);
        return true;
    }

    bool zone(std::int64_t& offset) {
        if (s_[0] == 'Z' || s_[0] == 'z') {
            s_.remove_prefix(1);
            offset = 0;
            return true;
        }
        bool negative;
        if (s_[0] == '+' || s_[0] == '-') {
            negative = s_[0] == '-';
            s_.remove_prefix(1);
        } else if (s_.starts_with("\u2212")) {
            negative = true;
            s_.remove_prefix(3);
        } else {
            return error(E::Invalid);
        }
        if (s_.size() < 2) return error(E::TooShort);
        if (!is_digit(s_[0]) || !is_digit(s_[1])) return error(E::Invalid);
        // Any two digits are taken for hours; run limits the total offset.
        const int hours = (s_[0] - '0') * 10 + (s_[1] - '0');
        s_.remove_prefix(2);
        // Any run of colons and whitespace may separate hours from minutes.
        for (;;) {
            if (!s_.empty() && s_[0] == ':') {
                s_.remove_prefix(1);
            } else if (!s_.empty() && space_length(s_) != 0) {
                s_.remove_prefix(space_length(s_));
            } else {
                break;
            }
        }
        if (s_.size() < 2) return error(E::TooShort);
        if (!is_digit(s_[1]) || !is_digit(s_[0])) return error(E::Invalid);
        // A first minute digit above 5 is OutOfRange, keeping minutes at 00 to 59.
        if (s_[0] > '5') return error(E::OutOfRange);
        const int minutes = (s_[0] - '0') * 10 + (s_[1] - '0');
        s_.remove_prefix(2);
        offset = (negative ? -1 : 1) * (hours * 3600 + minutes * 60);
        return true;
    }

    std::string_view s_;
    E err_ = E::Invalid;
};

void append_padded(std::string& out, std::uint64_t v, std::size_t width) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    const auto n = static_cast<std::size_t>(r.ptr - buf);
    if (n < width) out.append(width - n, '0');
    out.append(buf, n);
}

}  // namespace

std::string_view to_string(DateTimeError e) {
    switch (e) {
        case E::OutOfRange:
            return "input is out of range";
        case E::Impossible:
            return "no possible date and time matching input";
        case E::NotEnough:
            return "input is not enough for unique date and time";
        case E::Invalid:
            return "input contains invalid characters";
        case E::TooShort:
            return "premature end of input";
        case E::TooLong:
            return "trailing input";
    }
    return "input contains invalid characters";
}

Result<DateTime, DateTimeError> DateTime::parse(std::string_view text) {
    return Parser(text).run();
}

std::string DateTime::to_string() const {
    // Floor division keeps rem in 0 to 86399 for instants before 1970.
    const std::int64_t days = floor_div(seconds_, 86400);
    const std::int64_t rem = seconds_ - days * 86400;
    const Civil c = civil_from_days(days);
    std::uint32_t nanos = nanos_;
    std::int64_t second = rem % 60;
    if (nanos >= 1'000'000'000) {
        // A leap second shows as second 60.
        nanos -= 1'000'000'000;
        ++second;
    }
    std::string out;
    out.reserve(32);
    // Years 0 to 9999 print as four digits; others get a sign and at least four digits, so -1 is
    // "-0001" and 12345 is "+12345".
    if (c.year >= 0 && c.year <= 9999) {
        append_padded(out, static_cast<std::uint64_t>(c.year), 4);
    } else {
        out += c.year < 0 ? '-' : '+';
        append_padded(out, static_cast<std::uint64_t>(c.year < 0 ? -c.year : c.year), 4);
    }
    out += '-';
    append_padded(out, c.month, 2);
    out += '-';
    append_padded(out, c.day, 2);
    out += 'T';
    append_padded(out, static_cast<std::uint64_t>(rem / 3600), 2);
    out += ':';
    append_padded(out, static_cast<std::uint64_t>(rem / 60 % 60), 2);
    out += ':';
    append_padded(out, static_cast<std::uint64_t>(second), 2);
    if (nanos != 0) {
        out += '.';
        // The fraction takes 3, 6 or 9 digits, the fewest that hold it: 500000000 ns prints .500
        // and 1500000 ns prints .001500.
        if (nanos % 1'000'000 == 0) {
            append_padded(out, nanos / 1'000'000, 3);
        } else if (nanos % 1'000 == 0) {
            append_padded(out, nanos / 1'000, 6);
        } else {
            append_padded(out, nanos, 9);
        }
    }
    out += 'Z';
    return out;
}

}  // namespace tessivar_core
