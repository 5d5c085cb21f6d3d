#pragma once
#include <cstddef>
#include <functional>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>

#include "frame/errors.hpp"
#include "frame/method.hpp"
#include "frame/params.hpp"
#include "frame/task.hpp"

namespace tessivar_py::frame {

// A route row: a request method whose body is generated from its declaration. The
// body opens the client's native routes (`open(state)`), starts the request with
// the positional arguments in order (`start`: a member function of what `open`
// gives, or any callable taking it first), forwards every keyword argument that was
// given to its setter in the order of the parameters, never in the caller's, sends,
// and delivers the answer:
//
//     constexpr auto route = gamma_routes([](const GammaNs& ns) { return ns.client->tags(); });
//     route("get_related", &Tags::get_related, positional<arg::Text>("id"),
//           keyword<arg::BoolOnly>("omit_empty", &RelatedTags::omit_empty),
//           keyword<arg::Text>("status", &RelatedTags::status))
//
// A parameter may name a check that turns its converted value into what the start
// or the setter takes (`.at_call(parse)`, `.in_task(parse)`; see Param). `start` may
// give a request builder (sent with `send() &&`) or the awaitable of a sent request.
//
// Delivery, in the task: a failure becomes its exception (`errors::exception_of`);
// an answer that `to_result` takes (the API's records) becomes its record objects;
// any other answer (a plain JSON value, a duration) goes to Python as it is.
//
// Like every coroutine here, the body names what it awaits instead of awaiting a
// temporary: g++ 12 can destroy a temporary of a co_await operand twice. Code
// elsewhere that must keep to this rule refers to this note.
template <class Open, class ToResult>
struct Routes {
    Open open;
    ToResult to_result;
    RenamedCause cause = RenamedCause::ConversionError;

    // The same rows, whose renamed conversion errors take over the cause of the
    // conversion's error (see Params::inheriting_cause).
    constexpr Routes inheriting_cause() const {
        return {open, to_result, RenamedCause::ConversionCause};
    }

    template <class Start, class... P>
    constexpr auto operator()(const char* name, Start start, P... p) const;
};

template <class Open, class ToResult>
constexpr Routes<Open, ToResult> routes(Open open, ToResult to_result) {
    return {open, to_result};
}

namespace detail {

// Which check of a parameter a stage runs.
struct AtCallStage {
    template <class P>
    static constexpr const auto& check(const P& p) {
        return p.at_call_check;
    }
};
struct InTaskStage {
    template <class P>
    static constexpr const auto& check(const P& p) {
        return p.in_task_check;
    }
};

// The value a check gives for `V`: a required value is checked as it is, an optional
// one inside its optional.
template <class Check, class V>
struct Checked {
    using type = typename std::invoke_result_t<const Check&, V>::value_type;
};
template <class Check, class V>
struct Checked<Check, std::optional<V>> {
    using type = std::optional<typename Checked<Check, V>::type>;
};
template <class V>
struct Checked<NoStep, V> {
    using type = V;
};
template <class V>
struct Checked<NoStep, std::optional<V>> {
    using type = std::optional<V>;
};

template <class Check, class V>
bool check_one(const Check& check, V& value, typename Checked<Check, V>::type& out,
               std::optional<PyErrValue>& failure) {
    if constexpr (std::is_same_v<Check, NoStep>) {
        out = std::move(value);
        return true;
    } else if constexpr (requires { value.has_value(); }) {
        if (!value) return true;
        return check_one(check, *value, out.emplace(), failure);
    } else {
        auto checked = check(std::move(value));
        if (!checked) {
            failure.emplace(std::move(checked.error()));
            return false;
        }
        out = std::move(*checked);
        return true;
    }
}

// Runs the checks of `Stage` over `values`, one per parameter, in parameter order;
// the first refusal is the outcome.
template <class Stage, class... P, class... V>
auto run_checks(const std::tuple<P...>& params, std::tuple<V...> values) {
    using Out =
        std::tuple<typename Checked<std::remove_cvref_t<decltype(Stage::check(std::declval<P>()))>,
                                    V>::type...>;
    Out out{};
    std::optional<PyErrValue> failure;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        static_cast<void>((check_one(Stage::check(std::get<I>(params)), std::get<I>(values),
                                     std::get<I>(out), failure) &&
                           ...));
    }
    (std::index_sequence_for<P...>{});
    if (failure) return Outcome<Out>(std::unexpect, std::move(*failure));
    return Outcome<Out>(std::move(out));
}

// The send of what a start gave: a builder is sent, an awaitable is the send itself.
template <class Started>
auto send_of(Started& started) {
    if constexpr (requires { std::move(started).send(); }) {
        return std::move(started).send();
    } else {
        return std::move(started);
    }
}

template <class Open, class ToResult, class Start, class P>
struct RouteBody {
    Routes<Open, ToResult> routes;
    Start start;
    P params;

    // The request with every given argument forwarded: the start with the positional
    // values, then each given keyword value through its setter, in parameter order.
    template <class Opened, class Values>
    auto build(const Opened& opened, Values values) const {
        constexpr std::size_t first_keyword = P::positional_count;
        auto builder = [&]<std::size_t... I>(std::index_sequence<I...>) {
            return std::invoke(start, opened, std::move(std::get<I>(values))...);
        }
        (std::make_index_sequence<first_keyword>{});
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (forward(std::get<first_keyword + I>(params.list), builder,
                     std::get<first_keyword + I>(values)),
             ...);
        }
        (std::make_index_sequence<P::size - first_keyword>{});
        return builder;
    }

    template <class Param, class Builder, class V>
    static void forward(const Param& param, Builder& builder, std::optional<V>& value) {
        static_assert(!std::is_same_v<std::remove_cvref_t<decltype(param.setter)>, NoStep>,
                      "a keyword parameter of a route names its setter");
        if (value) std::invoke(param.setter, builder, std::move(*value));
    }

    // What the task gives for an answer of type `Answer`.
    template <class Answer>
    using Delivered = typename std::conditional_t<std::is_invocable_v<const ToResult&, Answer>,
                                                  std::invoke_result<const ToResult&, Answer>,
                                                  std::type_identity<Answer>>::type;

    template <class Answer, class E>
    Outcome<Delivered<Answer>> deliver(tessivar_core::Result<Answer, E> sent) const {
        if (!sent) return std::unexpected(errors::exception_of(std::move(sent.error())));
        if constexpr (std::is_invocable_v<const ToResult&, Answer>) {
            return routes.to_result(std::move(*sent));
        } else {
            return std::move(*sent);
        }
    }

    // The types along the task, from the state and the values the call checked.
    template <class Values>
    using Given = typename decltype(run_checks<InTaskStage>(
        std::declval<const decltype(P::list)&>(), std::declval<Values>()))::value_type;
    template <class State>
    using Opened = std::remove_cvref_t<std::invoke_result_t<const Open&, const State&>>;
    template <class State, class Values>
    using Started = decltype(std::declval<const RouteBody&>().build(
        std::declval<const Opened<State>&>(), std::declval<Given<Values>>()));
    template <class State, class Values>
    using Sent = typename decltype(send_of(std::declval<Started<State, Values>&>()))::value_type;
    template <class State, class Values>
    using TaskOf = Task<Delivered<typename Sent<State, Values>::value_type>>;

    // The task: the checks of the task, the request built and sent, the answer delivered.
    // `self` is a row of a method table, which lives as long as the program.
    template <class State, class Values>
    static TaskOf<State, Values> run(const RouteBody* self, State state, Values values) {
        auto given = run_checks<InTaskStage>(self->params.list, std::move(values));
        if (!given) co_return std::unexpected(std::move(given.error()));
        // Both kept in the frame until the answer is in: a send may refer to either.
        const Opened<State> opened = self->routes.open(state);
        auto started = self->build(opened, std::move(*given));
        auto sending = send_of(started);
        auto sent = co_await std::move(sending);
        co_return self->deliver(std::move(sent));
    }

    // Called by the method with the converted arguments: runs the checks of the call,
    // then gives the task, or the refusal for the call to raise.
    template <class State, class... N>
    auto operator()(State state, N... natives) const {
        auto checked =
            run_checks<AtCallStage>(params.list, std::tuple<N...>(std::move(natives)...));
        using Values = typename decltype(checked)::value_type;
        using T = TaskOf<State, Values>;
        if (!checked) return Outcome<T>(std::unexpect, std::move(checked.error()));
        return Outcome<T>(run(this, std::move(state), std::move(*checked)));
    }
};

}  // namespace detail

template <class Open, class ToResult>
template <class Start, class... P>
constexpr auto Routes<Open, ToResult>::operator()(const char* name, Start start, P... p) const {
    Params<P...> list{{p...}, cause};
    using Body = detail::RouteBody<Open, ToResult, Start, Params<P...>>;
    return Request<Params<P...>, Body, DefaultConversion>{name, list, Body{*this, start, list}, {}};
}

}  // namespace tessivar_py::frame
