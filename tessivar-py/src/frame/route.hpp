#pragma once
#include <algorithm>
#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>

#include "frame/errors.hpp"
#include "frame/method.hpp"
#include "frame/params.hpp"
#include "frame/record.hpp"
#include "frame/send_records.hpp"
#include "frame/task.hpp"

namespace tessivar_py::frame {

// A route row: a request method whose body is generated from its declaration. The
// body opens the client's native routes (`open(state)`), starts the request with
// the positional arguments in order (`start`: a member function of what `open`
// gives, or any callable taking it first), forwards every keyword argument that was
// given to its setter in the order of the parameters, never in the caller's, sends,
// and delivers the answer:
//
//     constexpr auto route = gamma_routes([](const GammaHandle& ns) { return ns.client->tags(); });
//     route("get_related", &Tags::get_related, positional<arg::Text>("id"),
//           keyword<arg::BoolOnly>("omit_empty", &RelatedTags::omit_empty),
//           keyword<arg::Text>("status", &RelatedTags::status))
//
// A parameter may name a check that turns its converted value into what the start
// or the setter takes (`.at_call(parse)`, `.in_task(parse)`; see Param). A keyword
// without a setter goes to the start after the positional values. `start` may give a
// request builder (sent with `send() &&`) or the awaitable of a sent request.
//
// Every row has the one body below; the rows say where it builds (`Building`). By
// default the request is built in the task: the call runs the `.at_call` checks of
// every given argument, the task runs each `.in_task` check right before the start or
// setter that takes its value.
//
// Delivery, in the task: a failure becomes its exception (`errors::exception_of`);
// an answer that `to_result` takes (the API's records) becomes its record objects;
// any other answer (a plain JSON value, a duration) goes to Python as it is. With
// `as_python_records` as `to_result`, a request that can be sent raw is sent by
// `send_records`, which makes the record objects over the answer's text.
//
// Rows of routes made `built_at_call` build their whole request inside the call, so
// that nothing but a failed send can raise later: the start first, then each given
// keyword in parameter order, its check (`.at_call`) right before its setter; the
// first refusal is raised by the call and the request is dropped unsent. There a start
// may check several arguments together (it gives `Outcome<Builder>`), a route without
// parameters binds its calls like the others, and a paged row declares two methods,
// the page and its walk:
//
//     route.paged<"activity">(docstring("`GET /v2/activity`: a wallet's activity feed."),
//                              new_request<ListActivity>, positional<arg::Text>("user"),
//                              keyword<arg::I64>("start", &ListActivity::start), …)
//
// gives `activity`, which sends the one page the arguments ask for, and `iter_activity`
// (docstring "Walks every page of `activity`, re-sending these filters on each one."),
// which builds the same request and hands its page walk (`pages() &&`) to `to_walk`
// with the form of the class, for the object the call returns.
//
// The generated bodies await only named values (see the co_await note in
// tessivar_core/result.hpp).

// The text that follows a method's text signature in its docstring.
struct Docstring {
    const char* text;
};
constexpr Docstring docstring(const char* text) {
    return {text};
}

// A string literal as a template argument, so that texts derived from it are constants.
template <std::size_t N>
struct Literal {
    char text[N]{};
    static constexpr std::size_t size = N - 1;
    constexpr Literal(const char (&s)[N]) { std::copy_n(s, N, text); }
};

// The literals joined, as a null-terminated constant.
template <Literal... Parts>
inline constexpr auto joined = [] {
    std::array<char, (std::size_t{1} + ... + Parts.size)> out{};
    std::size_t at = 0;
    ((std::copy_n(Parts.text, Parts.size, out.begin() + at), at += Parts.size), ...);
    return out;
}();

// Rows whose routes are not built at the call.
struct NoWalks {};

// Where a row builds its request: in the request task (checks marked `.at_call` still
// run at the call), or whole at the call.
enum class Building { InTask, AtCall };

template <class Open, class ToResult, class ToWalk = NoWalks>
struct Routes {
    Open open;
    ToResult to_result;
    ToWalk to_walk{};
    RenamedCause cause = RenamedCause::ConversionError;

    static constexpr Building building =
        std::is_same_v<ToWalk, NoWalks> ? Building::InTask : Building::AtCall;

    // The same rows, whose renamed conversion errors take over the cause of the
    // conversion's error (see Params::inheriting_cause).
    constexpr Routes inheriting_cause() const {
        return {open, to_result, to_walk, RenamedCause::ConversionCause};
    }

    // The same rows, built whole at the call; `to_walk(Form, walk)` makes the Python
    // object of a page walk (a new reference, or null with a Python error set).
    template <class W>
    constexpr Routes<Open, ToResult, W> built_at_call(W walks) const {
        return {open, to_result, walks, cause};
    }

    template <class Start, class... P>
    requires(!std::is_same_v<Start, Docstring>) constexpr auto operator()(const char* name,
                                                                          Start start,
                                                                          P... p) const {
        return row(name, nullptr, start, p...);
    }
    template <class Start, class... P>
    constexpr auto operator()(const char* name, Docstring doc, Start start, P... p) const {
        return row(name, doc.text, start, p...);
    }

    // The page method `Name` and its walk `iter_` + `Name`.
    template <Literal Name, class Start, class... P>
    constexpr auto paged(Docstring doc, Start start, P... p) const;

  private:
    template <class Start, class... P>
    constexpr auto row(const char* name, const char* doc, Start start, P... p) const;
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

// What a task gives for an answer of type `Answer`.
template <class ToResult, class Answer>
using Delivered = typename std::conditional_t<std::is_invocable_v<const ToResult&, Answer>,
                                              std::invoke_result<const ToResult&, Answer>,
                                              std::type_identity<Answer>>::type;

template <class ToResult, class Answer, class E>
Outcome<Delivered<ToResult, Answer>> deliver(const ToResult& to_result,
                                             tessivar_core::Result<Answer, E> sent) {
    if (!sent) return std::unexpected(errors::exception_of(std::move(sent.error())));
    if constexpr (std::is_invocable_v<const ToResult&, Answer>) {
        return to_result(std::move(*sent));
    } else {
        return std::move(*sent);
    }
}

// One body serves every row: the checks of the call, the request built (in the task, or
// whole at the call as the row's `Building` says), sent and its answer delivered.
template <class R, class Start, class P>
struct RouteBody {
    R routes;
    Start start;
    P params;

    static constexpr Building building = R::building;
    // A route without parameters refuses arguments with the same texts as the others.
    static constexpr bool binds_every_call = building == Building::AtCall;

    using List = decltype(P::list);
    template <std::size_t I>
    using ParamAt = std::tuple_element_t<I, List>;
    // Whether the value of parameter I goes to the start instead of a setter.
    template <std::size_t I>
    static constexpr bool starts = std::is_same_v<decltype(ParamAt<I>::setter), NoStep>;

    static constexpr std::size_t start_count = [] {
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return (std::size_t{0} + ... + std::size_t{starts<I>});
        }
        (std::make_index_sequence<P::size>{});
    }();
    static constexpr auto start_indices = [] {
        std::array<std::size_t, start_count> out{};
        std::size_t n = 0;
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            ((starts<I> ? static_cast<void>(out[n++] = I) : static_cast<void>(0)), ...);
        }
        (std::make_index_sequence<P::size>{});
        return out;
    }();

    template <std::size_t I>
    static constexpr void check_param() {
        using Param = ParamAt<I>;
        static_assert(
            building == Building::InTask || std::is_same_v<decltype(Param::in_task_check), NoStep>,
            "a row built at the call checks its arguments at the call");
        static_assert(starts<I> || I >= P::positional_count,
                      "a positional argument goes to the start");
    }
    static constexpr bool params_checked = [] {
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (check_param<I>(), ...);
        }
        (std::make_index_sequence<P::size>{});
        return true;
    }();

    template <class T>
    struct Unchecked {
        using type = T;
    };
    template <class T>
    struct Unchecked<Outcome<T>> {
        using type = T;
    };

    template <class Stage, std::size_t I>
    using CheckOf = std::remove_cvref_t<decltype(Stage::check(std::declval<const ParamAt<I>&>()))>;

    // The start with the values that go to it, each checked by `Stage` first; empty
    // after a refusal of a check.
    template <class Stage, class Opened, class Values>
    auto start_with(const Opened& opened, Values& values,
                    std::optional<PyErrValue>& failure) const {
        return [&]<std::size_t... J>(std::index_sequence<J...>) {
            std::tuple<typename Checked<CheckOf<Stage, start_indices[J]>,
                                        std::tuple_element_t<start_indices[J], Values>>::type...>
                checked{};
            const bool ok =
                (check_one(Stage::check(std::get<start_indices[J]>(params.list)),
                           std::get<start_indices[J]>(values), std::get<J>(checked), failure) &&
                 ...);
            using Started =
                decltype(std::invoke(start, opened, std::move(std::get<J>(checked))...));
            if (!ok) return std::optional<Started>();
            return std::optional<Started>(
                std::invoke(start, opened, std::move(std::get<J>(checked))...));
        }
        (std::make_index_sequence<start_count>{});
    }

    // The request of `values` on what the routes opened: the start, then each given
    // keyword value checked by `Stage` and forwarded to its setter, in parameter order;
    // the first refusal is the outcome. A start may refuse too (it then gives
    // `Outcome<Builder>`); it may give a request builder or the awaitable of a sent
    // request.
    template <class Stage, class Opened, class Values>
    auto build(const Opened& opened, Values values) const {
        static_assert(params_checked);
        std::optional<PyErrValue> failure;
        auto started = start_with<Stage>(opened, values, failure);
        using Started = typename decltype(started)::value_type;
        using Builder = typename Unchecked<Started>::type;
        using Built = Outcome<Builder>;
        if (!started) return Built(std::unexpect, std::move(*failure));
        std::optional<Builder> builder;
        if constexpr (std::is_same_v<Started, Builder>) {
            builder.emplace(std::move(*started));
        } else {
            if (!*started) return Built(std::unexpect, std::move(started->error()));
            builder.emplace(std::move(**started));
        }
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            static_cast<void>((set<Stage, I>(*builder, std::get<I>(values), failure) && ...));
        }
        (std::make_index_sequence<P::size>{});
        if (failure) return Built(std::unexpect, std::move(*failure));
        return Built(std::move(*builder));
    }

    // Checks and sets parameter I when it is given; false after a refusal.
    template <class Stage, std::size_t I, class Builder, class V>
    bool set(Builder& builder, V& value, std::optional<PyErrValue>& failure) const {
        if constexpr (starts<I>) {
            return true;
        } else {
            const auto& param = std::get<I>(params.list);
            const auto& check = Stage::check(param);
            typename Checked<std::remove_cvref_t<decltype(check)>, V>::type checked;
            if (!check_one(check, value, checked, failure)) return false;
            if (checked) std::invoke(param.setter, builder, std::move(*checked));
            return true;
        }
    }

    // The whole request of converted arguments, built at the call (a page walk's too).
    template <class State, class... N>
    auto build_at_call(const State& state, N... natives) const {
        return build<AtCallStage>(routes.open(state), std::tuple<N...>(std::move(natives)...));
    }

    // What a call built in the task leaves to it: the object's state and the values
    // that the checks of the call gave.
    template <class State, class Values>
    struct Unbuilt {
        State state;
        Values values;
    };

    // What the task keeps open while it builds: a send may refer to it.
    template <class Pending>
    auto opened_in_task(const Pending& pending) const {
        if constexpr (building == Building::InTask) {
            using Opened = std::remove_cvref_t<decltype(routes.open(pending.state))>;
            return Opened(routes.open(pending.state));
        } else {
            return std::monostate{};
        }
    }
    // The request the task sends: the one built at the call, or built now.
    template <class Pending, class Opened>
    auto built_in_task(const Opened& opened, Pending pending) const {
        if constexpr (building == Building::InTask) {
            return build<InTaskStage>(opened, std::move(pending.values));
        } else {
            return Outcome<Pending>(std::move(pending));
        }
    }

    template <class Pending>
    using Built = typename decltype(std::declval<const RouteBody&>().built_in_task(
        std::declval<const decltype(std::declval<const RouteBody&>().opened_in_task(
            std::declval<const Pending&>()))&>(),
        std::declval<Pending>()))::value_type;
    template <class Pending>
    using Answer =
        typename decltype(send_of(std::declval<Built<Pending>&>()))::value_type::value_type;
    template <class Pending>
    using TaskOf = Task<Delivered<decltype(R::to_result), Answer<Pending>>>;

    // The task: the request built if the call left that to it, sent, and its answer
    // delivered. `self` is a row of a method table, which lives as long as the program.
    template <class Pending>
    static TaskOf<Pending> run(const RouteBody* self, Pending pending) {
        // Both kept in the frame until the answer is in: a send may refer to either.
        const auto opened = self->opened_in_task(pending);
        auto built = self->built_in_task(opened, std::move(pending));
        if (!built) co_return std::unexpected(std::move(built.error()));
        auto& started = *built;
        if constexpr (std::is_same_v<std::remove_cvref_t<decltype(R::to_result)>,
                                     AsPythonRecords> &&
                      SendsRecords<Built<Pending>>) {
            // Records are made over the answer's text, never decoded whole.
            auto records = co_await send_records(std::move(started));
            co_return records;
        } else {
            auto sending = send_of(started);
            auto sent = co_await std::move(sending);
            co_return deliver(self->routes.to_result, std::move(sent));
        }
    }

    // Called by the method with the converted arguments: the checks of the call (and
    // the whole request, when it is built at the call), then the task, or the refusal
    // for the call to raise.
    template <class State, class... N>
    auto operator()(State state, N... natives) const {
        if constexpr (building == Building::AtCall) {
            auto built = build_at_call(state, std::move(natives)...);
            using T = TaskOf<typename decltype(built)::value_type>;
            if (!built) return Outcome<T>(std::unexpect, std::move(built.error()));
            return Outcome<T>(run(this, std::move(*built)));
        } else {
            auto checked =
                run_checks<AtCallStage>(params.list, std::tuple<N...>(std::move(natives)...));
            using Pending = Unbuilt<State, typename decltype(checked)::value_type>;
            using T = TaskOf<Pending>;
            if (!checked) return Outcome<T>(std::unexpect, std::move(checked.error()));
            return Outcome<T>(run(this, Pending{std::move(state), std::move(*checked)}));
        }
    }
};

// The walk method of a paged row: the same request as its page method, built at the
// call, walked from the cursor it holds; nothing is sent before the walk is pulled.
template <class Body>
struct WalkBody {
    Body body;

    template <class State, class... N>
    Ref operator()(Form form, const State& state, N... natives) const {
        auto built = body.build_at_call(state, std::move(natives)...);
        if (!built) {
            built.error().raise();
            return {};
        }
        return body.routes.to_walk(form, std::move(*built).pages());
    }
};

}  // namespace detail

template <class Open, class ToResult, class ToWalk>
template <class Start, class... P>
constexpr auto Routes<Open, ToResult, ToWalk>::row(const char* name, const char* doc, Start start,
                                                   P... p) const {
    Params<P...> list{{p...}, cause};
    using Body = detail::RouteBody<Routes, Start, Params<P...>>;
    return Request<Params<P...>, Body, DefaultConversion>{
        name, list, Body{*this, start, list}, {}, doc};
}

template <class Open, class ToResult, class ToWalk>
template <Literal Name, class Start, class... P>
constexpr auto Routes<Open, ToResult, ToWalk>::paged(Docstring doc, Start start, P... p) const {
    static_assert(building == Building::AtCall, "a paged row is built at the call");
    Params<P...> list{{p...}, cause};
    using Body = detail::RouteBody<Routes, Start, Params<P...>>;
    const Body body{*this, start, list};
    using Page = Request<Params<P...>, Body, DefaultConversion>;
    using Walk = Immediate<Params<P...>, detail::WalkBody<Body>>;
    return MethodGroup<Page, Walk>{
        {Page{Name.text, list, body, {}, doc.text},
         Walk{joined<"iter_", Name>.data(), list, {body},
              joined<"Walks every page of `", Name, "`, re-sending these filters on each one.">
                  .data()}}};
}

}  // namespace tessivar_py::frame
