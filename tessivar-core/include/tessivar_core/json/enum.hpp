#pragma once
#include <array>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "tessivar_core/json/codec.hpp"

// Enumerations on the wire.
//
// A closed enumeration with a catch-all: every case has a wire text, any other text reads
// as the catch-all, which is written with its own fixed text and keeps nothing of what
// was read:
//
//   enum class TradeSide { Buy, Sell, Unknown };
//   template <> inline constexpr auto enum_wire<TradeSide> = wire_names<TradeSide>(
//       {{TradeSide::Buy, "BUY"}, {TradeSide::Sell, "SELL"}}, TradeSide::Unknown, "UNKNOWN");
//
// It is read from a JSON string or from an object of one member whose value is null
// ({"SELL": null}); any other value fails with "expected value", or, when the table says
// `OtherValue::InvalidType`, with the invalid-type text expecting "variant identifier".
//
// A type that keeps unknown texts instead provides `static T from_str(std::string_view)`
// (which never fails) and `as_str()`; it is read from a JSON string only and written as
// its text. `EnumOrText<E>` is such a type over the wire table of E.
namespace tessivar_core::json {

enum class OtherValue { ExpectedValue, InvalidType };

template <class E, std::size_t N>
struct WireNames {
    std::array<std::pair<E, std::string_view>, N> cases;
    E other;
    std::string_view other_text;
    OtherValue other_value = OtherValue::ExpectedValue;
};

template <class E, std::size_t N>
constexpr WireNames<E, N> wire_names(const std::pair<E, std::string_view> (&cases)[N], E other,
                                     std::string_view other_text,
                                     OtherValue other_value = OtherValue::ExpectedValue) {
    WireNames<E, N> w{{}, other, other_text, other_value};
    for (std::size_t i = 0; i < N; ++i) w.cases[i] = cases[i];
    return w;
}

struct NoWireNames {};

// The wire table of an enumeration; specialise it with `wire_names`.
template <class E>
inline constexpr NoWireNames enum_wire{};

template <class E>
concept WireEnum = !std::same_as<std::remove_cvref_t<decltype(enum_wire<E>)>, NoWireNames>;

// The case whose wire text equals `text` exactly, else the catch-all.
template <WireEnum E>
constexpr E from_wire(std::string_view text) {
    for (const auto& [e, name] : enum_wire<E>.cases) {
        if (name == text) return e;
    }
    return enum_wire<E>.other;
}

// The wire text of a case; the catch-all's fixed text for the catch-all.
template <WireEnum E>
constexpr std::string_view wire_name(E e) {
    for (const auto& [c, name] : enum_wire<E>.cases) {
        if (c == e) return name;
    }
    return enum_wire<E>.other_text;
}

template <WireEnum E>
struct Codec<E> {
    static bool read(Reader& r, E& out) {
        std::string_view text;
        switch (r.peek()) {
            case '"':
                if (!r.read_str(text)) return false;
                out = from_wire<E>(text);
                return true;
            case '{':
                // The one-member form names the case by its key; its value must be null.
                if (!r.enter()) return false;
                if (!r.read_str(text, "variant identifier")) return false;
                out = from_wire<E>(text);
                if (!r.colon() || !r.read_null()) return false;
                r.leave();
                switch (r.peek()) {
                    case '}':
                        r.bump();
                        return true;
                    case -1:
                        return r.fail("EOF while parsing an object");
                    default:
                        return r.fail("expected value");
                }
            case -1:
                return r.eof_value();
            default:
                if (enum_wire<E>.other_value == OtherValue::InvalidType) {
                    return r.invalid_type("variant identifier");
                }
                return r.fail_peek("expected value");
        }
    }
    static Value write(E v) { return Value(wire_name(v)); }
};

template <class T>
concept LenientText = requires(std::string_view s, const T& t) {
    { T::from_str(s) } -> std::same_as<T>;
    { t.as_str() } -> std::convertible_to<std::string_view>;
};

template <LenientText T>
requires(!WireEnum<T>) struct Codec<T> {
    static bool read(Reader& r, T& out) {
        std::string_view text;
        if (!r.read_str(text)) return false;
        out = T::from_str(text);
        return true;
    }
    static Value write(const T& v) { return Value(std::string_view(v.as_str())); }
};

// A case of E, or any other text kept exactly as received, where an answer's enumeration
// must neither fail nor lose what the exchange sent: it is written back as it was read.
// E's catch-all case stands for the kept text; its fixed text is not used.
template <WireEnum E>
class EnumOrText {
  public:
    using Case = E;

    // A case; the catch-all made this way keeps the empty text.
    constexpr EnumOrText(E c = E{}) : case_(c) {}

    // Never fails: the case whose wire text equals `text` byte for byte, else the
    // catch-all keeping `text` unchanged (no trimming, no case folding).
    static EnumOrText from_str(std::string_view text) {
        for (const auto& [e, name] : enum_wire<E>.cases) {
            if (name == text) return EnumOrText(e);
        }
        EnumOrText other(enum_wire<E>.other);
        other.text_.assign(text);
        return other;
    }

    constexpr E kind() const { return case_; }

    // The case's wire text, or the text kept.
    constexpr std::string_view as_str() const {
        return case_ == enum_wire<E>.other ? std::string_view(text_) : wire_name(case_);
    }

    friend bool operator==(const EnumOrText&, const EnumOrText&) = default;

  private:
    E case_;
    std::string text_;
};

}  // namespace tessivar_core::json
