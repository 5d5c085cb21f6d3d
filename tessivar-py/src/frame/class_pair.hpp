#pragma once
#include <Python.h>

#include <string>
#include <utility>
#include <vector>

#include "frame/method.hpp"
#include "frame/type.hpp"

namespace tessivar_py::frame {

// A client or namespace class and its `Sync` twin, generated from one method
// table: both hold a `State` (typically a shared handle of the API client), and
// each method exists in the awaitable form on the first and in the blocking form
// on the second. Without a constructor, Python cannot call either class.
//
//     constexpr auto health_methods = methods<GammaHandle>(request("ping", params(), ping_body));
//     constinit ClassPair<GammaHandle> health{"GammaHealth", "GammaHealthSync",
//     pair_spec<health_methods>()};
template <class State>
class ClassPair {
  public:
    // What the generated parts of the two classes are made of.
    struct Spec {
        PyMethodDef* (*methods)(Form);
        newfunc construct;                           // null: the classes refuse calls
        std::string (*doc)(const char* class_name);  // null: no docstring
    };

    constexpr ClassPair(const char* name, const char* sync_name, Spec spec)
        : awaitable(name, &create, this), blocking(sync_name, &create, this), spec_(spec) {}

    TypeCell awaitable;
    TypeCell blocking;

    TypeCell& cell(Form form) { return form == Form::Awaitable ? awaitable : blocking; }

    // A new object of the class of `form` holding `state`. Lock held; null Ref on failure.
    Ref make(Form form, State state) {
        PyObject* type = cell(form).get();
        if (type == nullptr) return {};
        return make_instance(type, std::move(state));
    }

  private:
    static PyObject* create(const TypeCell& cell) {
        const auto& pair = *static_cast<const ClassPair*>(cell.context());
        const Form form = &cell == &pair.awaitable ? Form::Awaitable : Form::Blocking;
        std::vector<PyType_Slot> slots = {
            {Py_tp_dealloc, reinterpret_cast<void*>(dealloc_instance<State>)},
            {Py_tp_methods, pair.spec_.methods(form)},
            {Py_tp_new, reinterpret_cast<void*>(
                            pair.spec_.construct != nullptr ? pair.spec_.construct : refuse_new)},
        };
        std::string doc;  // copied by CPython, which reads the text signature from it
        if (pair.spec_.doc != nullptr) {
            doc = pair.spec_.doc(cell.name());
            slots.push_back({Py_tp_doc, doc.data()});
        }
        return create_builtin_class(cell.name(), static_cast<int>(sizeof(Instance<State>)),
                                    std::move(slots));
    }

    Spec spec_;
};

// The type specs of a pair without a constructor.
template <const auto& Table>
constexpr auto pair_spec() {
    using State = typename std::remove_cvref_t<decltype(Table)>::state;
    return typename ClassPair<State>::Spec{detail::method_defs_of<Table>, nullptr, nullptr};
}

// The same, each class with the docstring `doc` gives for its name.
template <const auto& Table>
constexpr auto pair_spec(std::string (*doc)(const char* class_name)) {
    using State = typename std::remove_cvref_t<decltype(Table)>::state;
    return typename ClassPair<State>::Spec{detail::method_defs_of<Table>, nullptr, doc};
}

// The type specs of a pair that Python constructs (the client classes).
template <const auto& Table, const auto& Ctor>
constexpr auto pair_spec() {
    using State = typename std::remove_cvref_t<decltype(Table)>::state;
    return typename ClassPair<State>::Spec{detail::method_defs_of<Table>,
                                           detail::construct<Ctor, State>,
                                           detail::constructor_doc<Ctor>};
}

// An accessor: a method without arguments that hands out a new object of
// `target`'s class of the same form, holding the state `fn(state)` derives.
// `doc`, when given, follows the text signature in the docstring.
template <class Target, class Fn>
constexpr auto accessor(const char* name, ClassPair<Target>* target, Fn fn,
                        const char* doc = nullptr) {
    return immediate(
        name, params(),
        [target, fn](Form form, const auto& state) { return target->make(form, fn(state)); }, doc);
}

}  // namespace tessivar_py::frame
