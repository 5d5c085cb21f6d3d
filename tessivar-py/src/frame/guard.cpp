#include "frame/guard.hpp"

namespace tessivar_py::frame {

void set_internal_error(const char* what) {
    const std::string message = std::string("internal error: ") + what;
    PyErr_SetString(PyExc_RuntimeError, message.c_str());
}

}  // namespace tessivar_py::frame
