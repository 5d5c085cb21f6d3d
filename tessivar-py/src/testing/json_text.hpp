#pragma once
#include <Python.h>

#include "tessivar_core/json/value.hpp"

namespace tessivar_py::testing {

// An argument kind for the tests: JSON text, read by Python's json module at call
// time into the generic JSON value (integers stay integers, floats floats).
struct JsonText {
    using type = tessivar_core::json::Value;
    static bool convert(PyObject* value, type& out);
};

}  // namespace tessivar_py::testing
