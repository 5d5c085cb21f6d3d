/*
 * Runs due signal handlers on a blocking call's way out while keeping the call's own pending
 * exception, either restored or chained.
 */
#include "frame/blocking.hpp"

namespace tessivar_py::frame {

PyObject* run_pending_signals() {
    PyObject *type, *value, *traceback;
    // Fetching clears the pending error, so the handlers run with none set.
    PyErr_Fetch(&type, &value, &traceback);
    if (PyErr_CheckSignals() == 0) {
        PyErr_Restore(type, value, traceback);
        return nullptr;
    }
    if (type != nullptr) {
        PyObject *raised_type, *raised, *raised_traceback;
        PyErr_Fetch(&raised_type, &raised, &raised_traceback);
        PyErr_NormalizeException(&type, &value, &traceback);
        if (value != nullptr && traceback != nullptr) PyException_SetTraceback(value, traceback);
        PyErr_NormalizeException(&raised_type, &raised, &raised_traceback);
        if (raised != nullptr && value != nullptr) {
            // The saved exception, normalised and given its traceback, becomes the handler's
            // __context__, and the new reference passes to it.
            PyException_SetContext(raised, value);  // steals the reference
        } else {
            Py_XDECREF(value);
        }
        Py_XDECREF(type);
        Py_XDECREF(traceback);
        PyErr_Restore(raised_type, raised, raised_traceback);
    }
    return nullptr;
}

}  // namespace tessivar_py::frame
