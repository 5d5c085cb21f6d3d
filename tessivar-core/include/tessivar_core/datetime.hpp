#pragma once
#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

#include "tessivar_core/json/codec.hpp"
#include "tessivar_core/result.hpp"

namespace tessivar_core {

// Why a date-time text was refused.
enum class DateTimeError {
    OutOfRange,  // "input is out of range"
    Impossible,  // "no possible date and time matching input"
    NotEnough,   // "input is not enough for unique date and time"
    Invalid,     // "input contains invalid characters"
    TooShort,    // "premature end of input"
    TooLong,     // "trailing input"
};
std::string_view to_string(DateTimeError e);

// An instant in UTC with nanoseconds. A leap second is kept as second 59 with the
// nanoseconds counted from 1 000 000 000, so that it is written back as second 60.
class DateTime {
  public:
    constexpr DateTime() = default;  // 1970-01-01T00:00:00Z

    // `nanos` below 2 000 000 000; from 1 000 000 000 on it marks a leap second.
    static constexpr DateTime from_unix(std::int64_t seconds, std::uint32_t nanos = 0) {
        DateTime t;
        t.seconds_ = seconds;
        t.nanos_ = nanos;
        return t;
    }

    // RFC 3339 text: the date YYYY-MM-DD; "T", "t" or a space; hh:mm:ss with an optional
    // fraction; optional whitespace; "Z", "z", "UTC" in any case or a numeric offset.
    // Whitespace may follow. The offset is applied and dropped.
    static Result<DateTime, DateTimeError> parse(std::string_view text);

    std::int64_t unix_seconds() const { return seconds_; }
    std::uint32_t nanoseconds() const { return nanos_; }

    // 2024-05-01T10:34:56Z; a fraction only when there are nanoseconds, in 3, 6 or 9
    // digits, whichever is shortest and exact.
    std::string to_string() const;

    friend constexpr auto operator<=>(const DateTime&, const DateTime&) = default;

  private:
    std::int64_t seconds_ = 0;
    std::uint32_t nanos_ = 0;
};

}  // namespace tessivar_core

namespace tessivar_core::json {

template <>
struct Codec<DateTime> {
    static constexpr std::string_view expecting = "an RFC 3339 formatted date and time string";
    static bool read(Reader& r, DateTime& out) {
        std::string_view text;
        if (!r.read_str(text, expecting)) return false;
        auto t = DateTime::parse(text);
        if (!t) return r.fail(std::string(to_string(t.error())));
        out = *t;
        return true;
    }
    static Value write(const DateTime& v) { return Value(v.to_string()); }
};

}  // namespace tessivar_core::json
