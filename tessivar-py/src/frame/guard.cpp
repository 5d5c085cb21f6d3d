#include "frame/guard.hpp"

#include "frame/py_err.hpp"

namespace tessivar_py::frame {

void set_internal_error(const char* what) {
    // The fault replaces whatever error was pending; should the exception itself not
    // be made, the error of making it stands in its place.
    PyErr_Clear();
    PyErrValue::internal(what).raise();
}

}  // namespace tessivar_py::frame
