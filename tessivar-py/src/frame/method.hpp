#pragma once
#include <Python.h>

#include <string>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "frame/blocking.hpp"
#include "frame/bridge.hpp"
#include "frame/convert.hpp"
#include "frame/guard.hpp"
#include "frame/params.hpp"
#include "frame/task.hpp"
#include "frame/type.hpp"

namespace tessivar_py::frame {

// The two forms of every client and namespace class: the awaitable class and its
// blocking twin, whose name ends in `Sync`.
enum class Form { Awaitable, Blocking };

// A request method: its body runs as a task on the bridge runtime (awaitable
// form) or to completion on the blocking runtime (blocking form); its result is
// converted with the interpreter lock held. The body receives a copy of the
// object's state and the converted arguments and returns a `Task<T>`, or an
// `Outcome<Task<T>>` whose refusal the call raises at once. Most request methods
// are route rows, whose body is generated (frame/route.hpp); a hand-written body:
//
//     request("get", params(positional<arg::Text>("id"), keyword<arg::Bool>("include_tag")),
//             [](GammaHandle ns, std::string id, std::optional<bool> include_tag) ->
//             Task<RecordValue> {…})
template <class P, class Body, class Convert>
struct Request {
    const char* name;
    P params;
    Body body;
    Convert convert;
    const char* doc;  // after the text signature; null for none
};

template <class P, class Body>
constexpr Request<P, Body, DefaultConversion> request(const char* name, P p, Body body) {
    return {name, p, body, {}, nullptr};
}
template <class P, class Body, class Convert>
constexpr Request<P, Body, Convert> request(const char* name, P p, Body body, Convert convert) {
    return {name, p, body, convert, nullptr};
}

// A method that runs at once with the interpreter lock in both forms (accessors,
// page walks): `fn(Form, const State&, arguments…)` returns the Python result, or
// a null Ref with a Python error set.
template <class P, class Fn>
struct Immediate {
    const char* name;
    P params;
    Fn fn;
    const char* doc;  // after the text signature; null for none
};

template <class P, class Fn>
constexpr Immediate<P, Fn> immediate(const char* name, P p, Fn fn, const char* doc = nullptr) {
    return {name, p, fn, doc};
}

// Methods that one row of a table declares together (a paged route and its walk),
// taking their places in the table one after another.
template <class... M>
struct MethodGroup {
    std::tuple<M...> methods;
};

// The methods of a class pair whose objects hold a `State`, in class order.
template <class State, class... M>
struct MethodTable {
    using state = State;
    std::tuple<M...> methods;
};

namespace detail {
template <class M>
constexpr std::tuple<M> as_methods(const M& m) {
    return {m};
}
template <class... M>
constexpr std::tuple<M...> as_methods(const MethodGroup<M...>& group) {
    return group.methods;
}
}  // namespace detail

template <class State, class... M>
constexpr auto methods(M... m) {
    return std::apply([](auto... flat) { return MethodTable<State, decltype(flat)...>{{flat...}}; },
                      std::tuple_cat(detail::as_methods(m)...));
}

// The constructor of a class that Python may call: `fn(arguments…)` returns the
// new object's state or the exception to raise. Its binding texts name
// "{Class}.__new__()", and the class docstring is its text signature.
template <class P, class Fn>
struct Constructor {
    P params;
    Fn fn;
};

template <class P, class Fn>
constexpr Constructor<P, Fn> constructor(P p, Fn fn) {
    return {p, fn};
}

namespace detail {

template <class M>
struct IsRequest : std::false_type {};
template <class P, class Body, class Convert>
struct IsRequest<Request<P, Body, Convert>> : std::true_type {};

template <class T>
struct IsOutcome : std::false_type {};
template <class T>
struct IsOutcome<Outcome<T>> : std::true_type {};

template <Form F, class T, class Convert>
PyObject* start_task(Task<T> task, const Convert& convert, PyObject* self) {
    if constexpr (F == Form::Awaitable) {
        return spawn_awaitable(std::move(task), convert);
    } else {
        // The object stays alive for the whole call, not only the body's copy of its state.
        Py_INCREF(self);
        PyObject* result = run_blocking(std::move(task), convert);
        Py_DECREF(self);
        return result;
    }
}

template <class State, class M, Form F>
PyObject* call_method(const M& m, PyObject* self, PyObject* args, PyObject* kwargs) {
    const Callee callee{reinterpret_cast<PyObject*>(Py_TYPE(self)), m.name};
    auto natives = bind_arguments(m.params, callee, args, kwargs);
    if (!natives) return nullptr;
    const State& state = value_of<State>(self);
    if constexpr (IsRequest<M>::value) {
        auto task = std::apply([&](auto&&... a) { return m.body(State(state), std::move(a)...); },
                               std::move(*natives));
        if constexpr (IsOutcome<decltype(task)>::value) {
            if (!task) return task.error().raise();
            return start_task<F>(std::move(*task), m.convert, self);
        } else {
            return start_task<F>(std::move(task), m.convert, self);
        }
    } else {
        return std::apply([&](auto&&... a) { return m.fn(F, state, std::move(a)...); },
                          std::move(*natives))
            .release();
    }
}

template <const auto& Table, std::size_t I, Form F>
PyObject* entry(PyObject* self, PyObject* args, PyObject* kwargs) {
    using State = typename std::remove_cvref_t<decltype(Table)>::state;
    return guarded([&] {
        return call_method<State, std::remove_cvref_t<decltype(std::get<I>(Table.methods))>, F>(
            std::get<I>(Table.methods), self, args, kwargs);
    });
}

template <const auto& Table, std::size_t I, Form F>
PyObject* entry_without_arguments(PyObject* self, PyObject*) {
    return entry<Table, I, F>(self, nullptr, nullptr);
}

// Whether a method without parameters still binds its calls itself, so that an argument
// is refused with the texts its sibling methods give rather than the interpreter's own.
template <class M>
constexpr bool binds_every_call = requires {
    requires decltype(M::body)::binds_every_call;
};

template <const auto& Table, std::size_t I, Form F>
PyMethodDef method_def() {
    const auto& m = std::get<I>(Table.methods);
    using P = std::remove_cvref_t<decltype(m.params)>;
    const auto names = m.params.names();
    // The docstring lives as long as the class.
    auto* text = new std::string(text_signature(m.name, signature_of<P>(names), true));
    if (m.doc != nullptr) *text += m.doc;
    const char* doc = text->c_str();
    if constexpr (P::size == 0 && !binds_every_call<std::remove_cvref_t<decltype(m)>>) {
        return {m.name, entry_without_arguments<Table, I, F>, METH_NOARGS, doc};
    } else {
        return {m.name,
                reinterpret_cast<PyCFunction>(reinterpret_cast<void (*)()>(entry<Table, I, F>)),
                METH_VARARGS | METH_KEYWORDS, doc};
    }
}

template <const auto& Table, Form F>
PyMethodDef* method_defs() {
    static PyMethodDef* defs = [] {
        constexpr std::size_t n = std::tuple_size_v<decltype(Table.methods)>;
        auto* table = new std::vector<PyMethodDef>();
        [&]<std::size_t... I>(std::index_sequence<I...>) {
            (table->push_back(method_def<Table, I, F>()), ...);
        }
        (std::make_index_sequence<n>{});
        table->push_back({nullptr, nullptr, 0, nullptr});
        return table->data();
    }();
    return defs;
}

template <const auto& Table>
PyMethodDef* method_defs_of(Form form) {
    return form == Form::Awaitable ? method_defs<Table, Form::Awaitable>()
                                   : method_defs<Table, Form::Blocking>();
}

template <const auto& Ctor, class State>
PyObject* construct(PyTypeObject* type, PyObject* args, PyObject* kwargs) {
    return guarded([&]() -> PyObject* {
        auto* cls = reinterpret_cast<PyObject*>(type);
        auto natives = bind_arguments(Ctor.params, Callee{cls, "__new__"}, args, kwargs);
        if (!natives) return nullptr;
        Outcome<State> state =
            std::apply([&](auto&&... a) { return Ctor.fn(std::move(a)...); }, std::move(*natives));
        if (!state) return state.error().raise();
        return make_instance(cls, std::move(*state)).release();
    });
}

template <const auto& Ctor>
std::string constructor_doc(const char* class_name) {
    using P = std::remove_cvref_t<decltype(Ctor.params)>;
    const auto names = Ctor.params.names();
    return text_signature(class_name, signature_of<P>(names), false);
}

}  // namespace detail
}  // namespace tessivar_py::frame
