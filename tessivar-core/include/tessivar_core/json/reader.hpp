#pragma once
#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>

#include "tessivar_core/json/error.hpp"
#include "tessivar_core/json/value.hpp"

namespace tessivar_core::json {

// A JSON number as the text wrote it: integers keep their sign and stay exact while
// they fit 64 bits; a fraction, an exponent or a larger integer makes a double.
struct Number {
    enum class Kind : std::uint8_t { Unsigned, Signed, Float };
    Kind kind = Kind::Unsigned;
    std::uint64_t u = 0;  // Unsigned
    std::int64_t i = 0;   // Signed (always negative)
    double f = 0;         // Float
};

// How a value that was found is named in "invalid type" and "invalid value" texts.
std::string describe_integer(std::uint64_t v);
std::string describe_integer(std::int64_t v);
std::string describe_float(double v);             // floating point `1.5`
std::string describe_string(std::string_view s);  // string "a\nb"
std::string describe(const Number& n);
// The shortest text that reads back as the same double, always with a point or an
// exponent: 1.0, 0.001, 1e-7, 1.5e300.
std::string float_text(double v);
// A text in double quotes: a backslash before `"` and `\`; tab, carriage return, line
// feed and NUL as \t, \r, \n and \0; every other character that cannot be printed, and
// every combining one, as \u{…} with its code point in lower-case hex.
std::string debug_quote(std::string_view s);

// Outcome of asking a container for its next entry.
enum class Next : std::uint8_t { Item, End, Error };

// A strict pull reader over one JSON text.
//
// Every read skips the whitespace before its value. A failing call returns false and
// keeps the error, placed where the reader stopped: `fail` counts the bytes consumed on
// the line, `fail_peek` includes the byte it was looking at. Nothing is read after a
// failure; the caller hands the error on.
class Reader {
  public:
    // Open arrays and objects allowed at once; the next one fails.
    static constexpr int kMaxDepth = 127;

    explicit Reader(std::string_view text) noexcept
        : begin_(text.data()), pos_(text.data()), end_(text.data() + text.size()) {}

    Reader(const Reader&) = delete;
    Reader& operator=(const Reader&) = delete;

    // ---- position
    // Skips whitespace and gives the next byte, or -1 at the end of the text.
    int peek() noexcept {
        while (pos_ != end_) {
            const unsigned char c = static_cast<unsigned char>(*pos_);
            if (c > ' ' || (c != ' ' && c != '\n' && c != '\r' && c != '\t')) return c;
            ++pos_;
        }
        return -1;
    }
    void bump() noexcept { ++pos_; }
    std::size_t offset() const noexcept { return static_cast<std::size_t>(pos_ - begin_); }
    // The text not read yet.
    std::string_view rest() const noexcept { return {pos_, static_cast<std::size_t>(end_ - pos_)}; }

    // ---- failures; each returns false
    bool fail(std::string message);       // after what was consumed
    bool fail_peek(std::string message);  // at the byte about to be read
    // "invalid type: {found}, expected {expected}", the found value read and described.
    bool invalid_type(std::string_view expected);
    bool invalid_type(std::string_view found, std::string_view expected);
    bool invalid_value(std::string_view found, std::string_view expected);
    bool eof_value() { return fail_peek("EOF while parsing a value"); }
    const Error& error() const noexcept { return error_; }
    Error take_error() noexcept { return std::move(error_); }

    // ---- scalars
    bool read_null();  // the literal null, nothing else
    bool read_bool(bool& out);
    // A JSON string only; `out` points into the text or into the reader's scratch buffer
    // and stays valid until the next read.
    bool read_str(std::string_view& out, std::string_view expected = "a string");
    bool read_string(std::string& out, std::string_view expected = "a string");
    // Any JSON number; the next byte must be '-' or a digit.
    bool read_number(Number& out);
    bool read_f64(double& out, std::string_view expected = "f64");
    template <std::integral I>
    bool read_int(I& out, std::string_view expected);

    // ---- whole values
    // Any well-formed value, dropped; its arrays and objects count against the nesting
    // limit like any others.
    bool skip_value();
    bool read_value(Value& out);

    // ---- containers
    // Consumes the '[' or '{' at the next byte, counting the level.
    bool enter() {
        if (--depth_left_ == 0) return fail_peek("recursion limit exceeded");
        ++pos_;
        return true;
    }
    void leave() noexcept { ++depth_left_; }
    // Object members: the next key with escapes resolved, or End at '}' (left unread).
    // `first` starts true for each object and is kept by the caller.
    Next next_key(bool& first, std::string_view& key);
    bool colon();
    bool end_object();  // the closing '}'
    // Array elements: Item when a value follows, End at ']' (left unread).
    Next next_element(bool& first);
    bool end_array();  // the closing ']'; a further element is "trailing characters"

    // Only whitespace may remain.
    bool finish() {
        if (peek() < 0) return true;
        return fail_peek("trailing characters");
    }

    // Reports a repeated record member where the reader stops for it.
    bool duplicate_field(std::string_view key);
    bool missing_field(std::string_view key);

  private:
    bool literal(const char* rest);  // the rest of true, false or null
    bool scan_string(std::string_view& out);
    bool scan_escape(const char*& p);
    bool scan_number(Number* out);  // null: syntax only, no range check
    bool read_array_value(Value& out);
    bool read_object_value(Value& out);
    Error error_at(std::string message, const char* at) const;

    const char* begin_;
    const char* pos_;
    const char* end_;
    int depth_left_ = kMaxDepth + 1;
    std::string scratch_;
    Error error_;
};

namespace detail {
template <class I>
consteval std::string_view int_name() {
    constexpr bool s = std::is_signed_v<I>;
    switch (sizeof(I)) {
        case 1:
            return s ? "i8" : "u8";
        case 2:
            return s ? "i16" : "u16";
        case 4:
            return s ? "i32" : "u32";
        default:
            return s ? "i64" : "u64";
    }
}
}  // namespace detail

template <std::integral I>
bool Reader::read_int(I& out, std::string_view expected) {
    const int c = peek();
    if (c != '-' && (c < '0' || c > '9')) return c < 0 ? eof_value() : invalid_type(expected);
    Number n;
    if (!read_number(n)) return false;
    switch (n.kind) {
        case Number::Kind::Unsigned:
            if (n.u <= static_cast<std::uint64_t>(std::numeric_limits<I>::max())) {
                out = static_cast<I>(n.u);
                return true;
            }
            return invalid_value(describe_integer(n.u), expected);
        case Number::Kind::Signed:
            if constexpr (std::is_signed_v<I>) {
                if (n.i >= static_cast<std::int64_t>(std::numeric_limits<I>::min())) {
                    out = static_cast<I>(n.i);
                    return true;
                }
            }
            return invalid_value(describe_integer(n.i), expected);
        case Number::Kind::Float:
            break;
    }
    return invalid_type(describe_float(n.f), expected);
}

}  // namespace tessivar_core::json
