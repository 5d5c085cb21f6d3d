#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "frame/task.hpp"

namespace tessivar_py::frame {

// An exact choice among fixed names, as the enumerated options of the bindings take
// it from Python text: the text, upper-cased by Unicode's full case mapping (locale
// free; one character may become several, as the sharp s becomes "SS"), must equal
// one name byte for byte; nothing is trimmed or otherwise normalised. Otherwise
// ValueError "invalid value '{text}', expected one of: {names joined by ", "}", the
// text as given. Touches no Python object, so it runs without the interpreter lock.
Outcome<std::size_t> parse_choice(std::string_view text, std::span<const std::string_view> names);

// One accepted name and the value it gives.
template <class E>
struct Choice {
    std::string_view name;
    E value;
};

// The same over a table of choices, the names in the order the message lists them.
template <class E, std::size_t N>
Outcome<E> parse_choice(std::string_view text, const Choice<E> (&choices)[N]) {
    std::array<std::string_view, N> names;
    for (std::size_t i = 0; i < N; ++i) names[i] = choices[i].name;
    auto index = parse_choice(text, names);
    if (!index) return std::unexpected(std::move(index.error()));
    return choices[*index].value;
}

}  // namespace tessivar_py::frame
