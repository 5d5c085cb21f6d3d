#pragma once
#include <Python.h>

#include <functional>
#include <initializer_list>

#include "frame/type.hpp"

namespace tessivar_py::frame {

// One registration step: appends `name` to the module's `__all__` (made as an
// empty list on the first add), then sets the attribute. False with a Python
// error set on failure; an `__all__` that is not a list is a failure.
[[nodiscard]] bool add(PyObject* module, const char* name, PyObject* object);

// Adds each class under its Python name, in the order given, creating it on
// first need; stops at the first failure.
[[nodiscard]] bool add_classes(PyObject* module,
                               std::initializer_list<std::reference_wrapper<TypeCell>> classes);

}  // namespace tessivar_py::frame
