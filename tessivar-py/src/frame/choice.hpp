#pragma once
#include <array>
#include <cstddef>
#include <span>
#include <string_view>

#include "frame/task.hpp"

namespace tessivar_py::frame {

// An option text from Python as one of a fixed list of names: the text upper-cased by
// Unicode's full case mapping, independent of locale (so "ß" becomes "SS" and the
// dotless "ı" becomes "I"), must equal one name byte for byte; nothing is trimmed.
// Gives the index of that name, or ValueError "invalid value '{text}', expected one
// of: {names joined by ", "}" with the text as given. Touches no Python object, so
// it runs with or without the interpreter lock.
Outcome<std::size_t> choose(std::string_view text, std::span<const std::string_view> names);

// The same over names paired with the values they give.
template <class E, std::size_t N>
struct Choices {
    std::array<std::string_view, N> names;
    std::array<E, N> values;

    Outcome<E> operator()(std::string_view text) const {
        auto chosen = choose(text, names);
        if (!chosen) return std::unexpected(std::move(chosen.error()));
        return values[*chosen];
    }
};

}  // namespace tessivar_py::frame
