#pragma once
#include <Python.h>

namespace tessivar_py::testing {

// Sets the attribute `_testing` of the module (not entered into `__all__`): a
// submodule of native operations that exercise the frame before any API exists.
[[nodiscard]] bool attach(PyObject* module);

}  // namespace tessivar_py::testing
