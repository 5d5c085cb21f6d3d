#pragma once
#include <array>
#include <concepts>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

// The query-only enumerations of the v1 routes. Each member is named on the wire by one
// text, and the members are declared in the order of their texts, so a member's value
// is its index in the table of texts (which option parsers walk to list the choices).
namespace tessivar_data::types {

struct NoParamTexts {};

// The wire texts of a query enumeration, indexed by member; specialise it once per type.
template <class E>
inline constexpr NoParamTexts param_texts{};

template <class E>
concept ParamEnum =
    std::is_enum_v<E> && !std::same_as<std::remove_cvref_t<decltype(param_texts<E>)>, NoParamTexts>;

// The member's wire text, which is also its ordinary text form.
template <ParamEnum E>
constexpr std::string_view to_string(E e) {
    return param_texts<E>[static_cast<std::size_t>(e)];
}

// The query value, found by the core's query builder.
template <ParamEnum E>
std::string query_text(E e) {
    return std::string(to_string(e));
}

// The member whose wire text is exactly `text`, if any: nothing is trimmed or case-folded.
template <ParamEnum E>
constexpr std::optional<E> parse_param(std::string_view text) {
    for (std::size_t i = 0; i < param_texts<E>.size(); ++i) {
        if (param_texts<E>[i] == text) return static_cast<E>(i);
    }
    return std::nullopt;
}

enum class SortDirection { Asc, Desc };
enum class TradeFilterType { Cash, Tokens };
enum class OpenPositionSortBy {
    Current,
    Initial,
    Tokens,
    CashPnl,
    PercentPnl,
    Title,
    Resolving,
    Price,
    AvgPrice,
};
enum class ClosedPositionSortBy { RealizedPnl, Title, Price, AvgPrice, Timestamp };
enum class UserActivitySortBy { Timestamp, Tokens, Cash };
enum class LeaderboardPeriod { Day, Week, Month, All };
enum class LeaderboardCategory {
    Overall,
    Politics,
    Sports,
    Esports,
    Crypto,
    Culture,
    Mentions,
    Weather,
    Economics,
    Tech,
    Finance,
};

template <>
inline constexpr std::array<std::string_view, 2> param_texts<SortDirection>{"ASC", "DESC"};
template <>
inline constexpr std::array<std::string_view, 2> param_texts<TradeFilterType>{"CASH", "TOKENS"};
template <>
inline constexpr std::array<std::string_view, 9> param_texts<OpenPositionSortBy>{
    "CURRENT", "INITIAL",   "TOKENS", "CASH_PNL", "PERCENT_PNL",
    "TITLE",   "RESOLVING", "PRICE",  "AVG_PRICE"};
template <>
inline constexpr std::array<std::string_view, 5> param_texts<ClosedPositionSortBy>{
    "REALIZED_PNL", "TITLE", "PRICE", "AVG_PRICE", "TIMESTAMP"};
template <>
inline constexpr std::array<std::string_view, 3> param_texts<UserActivitySortBy>{"TIMESTAMP",
                                                                                 "TOKENS", "CASH"};
template <>
inline constexpr std::array<std::string_view, 4> param_texts<LeaderboardPeriod>{"DAY", "WEEK",
                                                                                "MONTH", "ALL"};
template <>
inline constexpr std::array<std::string_view, 11> param_texts<LeaderboardCategory>{
    "OVERALL",  "POLITICS", "SPORTS",    "ESPORTS", "CRYPTO", "CULTURE",
    "MENTIONS", "WEATHER",  "ECONOMICS", "TECH",    "FINANCE"};

}  // namespace tessivar_data::types
