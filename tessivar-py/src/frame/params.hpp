#pragma once
#include <Python.h>

#include <array>
#include <cstddef>
#include <optional>
#include <tuple>
#include <utility>

#include "frame/args.hpp"

namespace tessivar_py::frame {

// A positional parameter (a route key): required; None is refused like any other
// value of the wrong type.
template <class Kind>
struct Positional {
    const char* name;
};
// A keyword-only parameter (a filter or option): None and absence are the same.
template <class Kind>
struct KeywordOnly {
    const char* name;
};

template <class Kind>
constexpr Positional<Kind> positional(const char* name) {
    return {name};
}
template <class Kind>
constexpr KeywordOnly<Kind> keyword(const char* name) {
    return {name};
}

template <class P>
struct ParamTraits;
template <class Kind>
struct ParamTraits<Positional<Kind>> {
    using native = typename Kind::type;
    static constexpr bool positional = true;
};
template <class Kind>
struct ParamTraits<KeywordOnly<Kind>> {
    using native = std::optional<typename Kind::type>;
    static constexpr bool positional = false;
};

// The parameters of a method or constructor: positional ones, then keyword-only
// ones. The converted arguments reach the body as `Natives`, in this order, each
// keyword-only one as an optional.
template <class... P>
struct Params {
    std::tuple<P...> list;
    RenamedCause cause = RenamedCause::ConversionError;

    // The same parameters, whose renamed conversion errors take over the cause of
    // the conversion's error instead of carrying that error.
    constexpr Params inheriting_cause() const {
        Params copy = *this;
        copy.cause = RenamedCause::ConversionCause;
        return copy;
    }

    static constexpr std::size_t size = sizeof...(P);
    static constexpr std::size_t positional_count =
        (std::size_t{ParamTraits<P>::positional} + ... + 0);
    using Natives = std::tuple<typename ParamTraits<P>::native...>;

    static constexpr bool ordered() {
        constexpr bool flags[] = {ParamTraits<P>::positional..., false};
        for (std::size_t i = positional_count; i < size; ++i) {
            if (flags[i]) return false;
        }
        return true;
    }
    static_assert(ordered(), "positional parameters come before keyword-only ones");

    constexpr std::array<const char*, size> names() const {
        return std::apply([](const auto&... p) { return std::array<const char*, size>{p.name...}; },
                          list);
    }
};

template <class... P>
constexpr Params<P...> params(P... p) {
    return {{p...}};
}

namespace detail {

template <class Kind>
bool convert_param(const Positional<Kind>& p, RenamedCause cause, PyObject* value,
                   typename Kind::type& out) {
    if (Kind::convert(value, out)) return true;
    name_argument_error(p.name, cause);
    return false;
}

template <class Kind>
bool convert_param(const KeywordOnly<Kind>& p, RenamedCause cause, PyObject* value,
                   std::optional<typename Kind::type>& out) {
    if (value == nullptr || value == Py_None) return true;
    out.emplace();
    if (Kind::convert(value, *out)) return true;
    name_argument_error(p.name, cause);
    return false;
}

}  // namespace detail

// The signature of `params` as the binder and the docstrings see it; `names` must
// outlive the result.
template <class P>
Signature signature_of(const std::array<const char*, P::size>& names) {
    return Signature{std::span<const char* const>(names.data(), P::positional_count),
                     std::span<const char* const>(names.data() + P::positional_count,
                                                  P::size - P::positional_count)};
}

// Binds a call to `params` and converts every argument in signature order; the
// first failure raises. Empty with a Python error set on failure.
template <class P>
std::optional<typename P::Natives> bind_arguments(const P& params, const Callee& callee,
                                                  PyObject* args, PyObject* kwargs) {
    const auto names = params.names();
    std::array<PyObject*, P::size> slots{};
    if (!match_arguments(signature_of<P>(names), callee, args, kwargs, slots)) return std::nullopt;
    typename P::Natives natives{};
    const bool converted = [&]<std::size_t... I>(std::index_sequence<I...>) {
        return (detail::convert_param(std::get<I>(params.list), params.cause, slots[I],
                                      std::get<I>(natives)) &&
                ...);
    }
    (std::make_index_sequence<P::size>{});
    if (!converted) return std::nullopt;
    return natives;
}

}  // namespace tessivar_py::frame
