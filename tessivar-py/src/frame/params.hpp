#pragma once
#include <Python.h>

#include <array>
#include <cstddef>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "frame/args.hpp"

namespace tessivar_py::frame {

// Where a parameter sits in the signature.
enum class Place {
    Positional,  // a route key: required; None is refused like any other wrong value
    Keyword,     // a filter or option, keyword-only: None and absence are the same
};

// What a route row adds to a parameter (see frame/route.hpp), none by default.
struct NoStep {};

// One parameter: its name and argument kind and, in a route row, the setter its value
// is forwarded to and the checks that turn the converted value into what the setter
// (or the route's start) takes: `AtCall` by the call itself, `InTask` in the request
// task. A check is `(value) -> Outcome<U>`; a keyword left at None is never checked.
template <class Kind, Place Where, class Setter = NoStep, class AtCall = NoStep,
          class InTask = NoStep>
struct Param {
    const char* name;
    Setter setter{};
    AtCall at_call_check{};
    InTask in_task_check{};

    // The same parameter, its value checked by `check` at call time: a refusal is
    // raised by the call, before an awaitable exists or the blocking wait starts.
    template <class Check>
    constexpr Param<Kind, Where, Setter, Check, InTask> at_call(Check check) const {
        return {name, setter, check, in_task_check};
    }
    // The same parameter, its value checked by `check` in the request task, before
    // anything is sent: an awaitable method raises the refusal when awaited.
    template <class Check>
    constexpr Param<Kind, Where, Setter, AtCall, Check> in_task(Check check) const {
        return {name, setter, at_call_check, check};
    }
};

template <class Kind>
constexpr Param<Kind, Place::Positional> positional(const char* name) {
    return {name};
}
template <class Kind>
constexpr Param<Kind, Place::Keyword> keyword(const char* name) {
    return {name};
}
// A keyword-only parameter of a route row, forwarded to `setter` when given: a member
// function of the route's request builder, or any `(Builder&, value)` callable.
template <class Kind, class Setter>
constexpr Param<Kind, Place::Keyword, Setter> keyword(const char* name, Setter setter) {
    return {name, setter};
}

template <class P>
struct ParamTraits;
template <class Kind, Place Where, class... Steps>
struct ParamTraits<Param<Kind, Where, Steps...>> {
    static constexpr bool positional = Where == Place::Positional;
    using native =
        std::conditional_t<positional, typename Kind::type, std::optional<typename Kind::type>>;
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

template <class Kind, Place Where, class... Steps>
bool convert_param(const Param<Kind, Where, Steps...>& p, RenamedCause cause, PyObject* value,
                   typename ParamTraits<Param<Kind, Where, Steps...>>::native& out) {
    const auto convert = [&](typename Kind::type& slot) {
        if (Kind::convert(value, slot)) return true;
        name_argument_error(p.name, cause);
        return false;
    };
    if constexpr (Where == Place::Keyword) {
        if (value == nullptr || value == Py_None) return true;
        return convert(out.emplace());
    } else {
        return convert(out);
    }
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
