#pragma once
#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "tessivar_core/json/enum.hpp"

// The two kinds of Data API v2 enumerations, each an enum class plus one table of wire
// texts, one per case in declaration order:
//
//   enum class TimePeriod { Day, Week, Month, All };
//   template <> inline constexpr auto wire_texts<TimePeriod> = texts("day", "week", ...);
//
// A parameter enumeration only goes into queries and is strict: `parse_param` accepts its
// exact wire texts and nothing else.
//
// A record enumeration is read from answers and must never fail one: its cases end with
// `Other`, which has no wire text, and `RecordEnum<Case>` holds a case or, for `Other`,
// any other text exactly as received, which it writes back unchanged. A case whose wire
// text is empty gives the empty text a case of its own.
namespace tessivar_data::v2::types::common {

struct NoWireTexts {};

// The wire texts of an enumeration; specialise it once per enumeration.
template <class E>
inline constexpr NoWireTexts wire_texts{};

// The wire texts of a table, in case order.
template <std::size_t... N>
constexpr std::array<std::string_view, sizeof...(N)> texts(const char (&... text)[N]) {
    return {std::string_view(text, N - 1)...};
}

template <class E>
concept WireTexted =
    std::is_enum_v<E> && !std::same_as<std::remove_cvref_t<decltype(wire_texts<E>)>, NoWireTexts>;

template <class E>
concept ParamEnum = WireTexted<E> && !requires {
    E::Other;
};

template <class E>
concept RecordEnumCase = WireTexted<E> && requires {
    E::Other;
    requires static_cast<std::size_t>(E::Other) == wire_texts<E>.size();
};

namespace detail {
// The case whose wire text equals `text` byte for byte, if any.
template <WireTexted E>
constexpr std::optional<E> match(std::string_view text) {
    for (std::size_t i = 0; i < wire_texts<E>.size(); ++i) {
        if (wire_texts<E>[i] == text) return static_cast<E>(i);
    }
    return std::nullopt;
}
}  // namespace detail

// ---- parameter enumerations

// The case whose wire text is exactly `text`; nothing is trimmed or case-folded.
template <ParamEnum E>
constexpr std::optional<E> parse_param(std::string_view text) {
    return detail::match<E>(text);
}

template <ParamEnum E>
constexpr std::string_view wire_text(E e) {
    return wire_texts<E>[static_cast<std::size_t>(e)];
}

// Every case, in declaration order.
template <ParamEnum E>
inline constexpr auto all_cases = [] {
    std::array<E, wire_texts<E>.size()> cases{};
    for (std::size_t i = 0; i < cases.size(); ++i) cases[i] = static_cast<E>(i);
    return cases;
}();

// The query value, found by the core's QueryBuilder.
template <ParamEnum E>
std::string query_text(E e) {
    return std::string(wire_text(e));
}

// ---- record enumerations

template <RecordEnumCase E>
class RecordEnum {
  public:
    using Case = E;

    // A case; `Other` made this way holds the empty text.
    constexpr RecordEnum(E c = E{}) : case_(c) {}

    // Never fails: a text that is no wire text lands in `Other`, unchanged.
    static RecordEnum from_str(std::string_view text) {
        if (const auto c = detail::match<E>(text)) return RecordEnum(*c);
        RecordEnum other(E::Other);
        other.other_.assign(text);
        return other;
    }

    constexpr E kind() const { return case_; }

    // The wire text of the case, or the text `Other` holds: exactly what was read.
    constexpr std::string_view as_str() const {
        if (case_ == E::Other) return other_;
        return wire_texts<E>[static_cast<std::size_t>(case_)];
    }

    friend bool operator==(const RecordEnum&, const RecordEnum&) = default;

  private:
    E case_;
    std::string other_;
};

template <RecordEnumCase E>
std::string query_text(const RecordEnum<E>& v) {
    return std::string(v.as_str());
}

}  // namespace tessivar_data::v2::types::common
