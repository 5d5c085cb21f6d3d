#pragma once
#include <Python.h>

#include <new>
#include <utility>
#include <vector>

#include "frame/ref.hpp"

namespace tessivar_py::frame {

// One Python class of the module. Created on first need, under the interpreter
// lock, and kept for the life of the process, so every module object (a
// re-import included) receives the same class object.
class TypeCell {
  public:
    // Makes the class: a new reference, or null with a Python error set.
    using Create = PyObject* (*)(const TypeCell&);

    constexpr TypeCell(const char* name, Create create, const void* context = nullptr)
        : name_(name), create_(create), context_(context) {}
    TypeCell(const TypeCell&) = delete;
    TypeCell& operator=(const TypeCell&) = delete;

    // The Python name under which the class is registered.
    const char* name() const { return name_; }
    // What the creating function needs to know about the class.
    const void* context() const { return context_; }

    // The class object, borrowed; null with a Python error when it cannot be made.
    PyObject* get();
    bool created() const { return type_ != nullptr; }

  private:
    const char* name_;
    Create create_;
    const void* context_;
    PyObject* type_ = nullptr;
};

// Creates a class from its slots under the type name "builtins.<name>", so that
// `__module__` reads "builtins". The type spec's storage is kept for the process, as
// CPython keeps pointers into it.
PyObject* create_builtin_class(const char* name, int basicsize, std::vector<PyType_Slot> slots);

// The constructor slot of every class Python may not call: TypeError
// "cannot create '{module}.{qualname}' instances".
PyObject* refuse_new(PyTypeObject* type, PyObject* args, PyObject* kwargs);

// An instance that holds one C++ value.
template <class T>
struct Instance {
    PyObject_HEAD T value;
};

template <class T>
T& value_of(PyObject* object) {
    return reinterpret_cast<Instance<T>*>(object)->value;
}

// A new instance of `type` (a class laid out as Instance<T>) holding `value`.
template <class T>
Ref make_instance(PyObject* type, T value) {
    auto* tp = reinterpret_cast<PyTypeObject*>(type);
    auto alloc = reinterpret_cast<allocfunc>(PyType_GetSlot(tp, Py_tp_alloc));
    PyObject* object = alloc(tp, 0);
    if (object == nullptr) return {};
    new (&value_of<T>(object)) T(std::move(value));
    return Ref::steal(object);
}

// The deallocation slot of a class laid out as Instance<T>.
template <class T>
void dealloc_instance(PyObject* object) {
    PyTypeObject* tp = Py_TYPE(object);
    value_of<T>(object).~T();
    auto free = reinterpret_cast<freefunc>(PyType_GetSlot(tp, Py_tp_free));
    free(object);
    // Instances of heap types hold a reference to their class.
    Py_DECREF(reinterpret_cast<PyObject*>(tp));
}

}  // namespace tessivar_py::frame
