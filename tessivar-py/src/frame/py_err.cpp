/*
 * Turns PyErrValue descriptions into Python exceptions and takes pending ones back out, all with
 * the interpreter lock held. instantiate calls the class (a module TypeCell or a builtin's global)
 * with the message or with nothing, then set_attributes copies the six ErrorDetails fields onto
 * the instance, each absent one as None. raise hands that instance to the interpreter.
 * take_exception fetches and normalizes the pending error, and take_error_text reduces it to its
 * str text.
 */
#include "frame/py_err.hpp"

#include "frame/text.hpp"

namespace tessivar_py::frame {
namespace {

// Each helper gives a borrowed None for an absent value and a new int, str, bool or float for a
// present one; a failed conversion gives a null Ref, which set_attributes checks.
Ref optional_int(const std::optional<std::uint16_t>& v) {
    return v ? Ref::steal(PyLong_FromLong(*v)) : Ref::borrow(Py_None);
}
Ref optional_str(const std::optional<std::string>& v) {
    return v ? new_str(*v) : Ref::borrow(Py_None);
}
Ref optional_bool(const std::optional<bool>& v) {
    return Ref::borrow(v ? (*v ? Py_True : Py_False) : Py_None);
}
Ref optional_float(const std::optional<double>& v) {
    return v ? Ref::steal(PyFloat_FromDouble(*v)) : Ref::borrow(Py_None);
}

// Sets the six attributes in their order. The module's exception classes take any
// attribute, so a failure here is an internal fault, never a silently missing attribute.
bool set_attributes(PyObject* instance, const ErrorDetails& d) {
    const std::pair<const char*, Ref> attributes[] = {
        {"status", optional_int(d.status)},        {"code", optional_str(d.code)},
        {"retryable", optional_bool(d.retryable)}, {"trace_id", optional_str(d.trace_id)},
        {"parameter", optional_str(d.parameter)},  {"retry_after", optional_float(d.retry_after)},
    };
    for (const auto& [name, value] : attributes) {
        // A null value is a failed conversion with its Python error pending; take_error_text
        // consumes that error, or the one from setting the attribute, so only the RuntimeError is
        // left pending.
        if (!value || PyObject_SetAttrString(instance, name, value.get()) < 0) {
            const std::string message =
                "an exception instance accepts attributes: " + take_error_text();
            PyErr_SetString(PyExc_RuntimeError, message.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

Ref take_exception() {
    PyObject *type, *value, *traceback;
    PyErr_Fetch(&type, &value, &traceback);
    if (type == nullptr) return {};
    // Normalizing turns a class-and-argument pair into an instance, so value is the exception
    // object handed back; the traceback goes onto it because the separate reference is released
    // below.
    PyErr_NormalizeException(&type, &value, &traceback);
    if (traceback != nullptr && value != nullptr) PyException_SetTraceback(value, traceback);
    Py_XDECREF(type);
    Py_XDECREF(traceback);
    return Ref::steal(value);
}

std::string take_error_text() {
    Ref exception = take_exception();
    // When the text cannot be had the fallback "unknown error" is used, and PyErr_Clear leaves no
    // error pending either way.
    std::optional<std::string> text = exception ? str_of(exception.get()) : std::nullopt;
    PyErr_Clear();
    return text.value_or("unknown error");
}

constinit TypeCell panic_exception{
    "InternalPanic", [](const TypeCell&) {
        return PyErr_NewExceptionWithDoc(
            "_tessivar.InternalPanic",
            "An internal fault of tessivar: a bug, never a failed request or a bad argument.",
            PyExc_BaseException, nullptr);
    }};

PyErrValue PyErrValue::internal(std::string_view what) {
    return PyErrValue(panic_exception, std::string(what));
}

PyErrValue PyErrValue::value_error(std::string message) {
    return PyErrValue(ExceptionClass(&PyExc_ValueError), std::move(message));
}

PyErrValue PyErrValue::runtime_error(std::string message) {
    return PyErrValue(ExceptionClass(&PyExc_RuntimeError), std::move(message));
}

PyErrValue PyErrValue::no_memory() {
    return PyErrValue(ExceptionClass(&PyExc_MemoryError), std::nullopt);
}

PyErrValue PyErrValue::stop_async_iteration() {
    return PyErrValue(ExceptionClass(&PyExc_StopAsyncIteration), std::nullopt);
}

Ref PyErrValue::instantiate() const {
    PyObject* cls = class_.get();
    if (cls == nullptr) return {};
    Ref instance;
    if (message_) {
        Ref text = new_str(*message_);
        if (!text) return {};
        instance = Ref::steal(PyObject_CallFunctionObjArgs(cls, text.get(), nullptr));
    } else {
        // With no message the class is called with no arguments, so the instance's args is empty,
        // as for MemoryError or StopAsyncIteration.
        instance = Ref::steal(PyObject_CallFunctionObjArgs(cls, nullptr));
    }
    if (!instance) return {};
    if (details_ && !set_attributes(instance.get(), *details_)) return {};
    return instance;
}

PyObject* PyErrValue::raise() const {
    Ref instance = instantiate();
    // The result is always null, to be returned straight from a C entry point; when creation
    // fails, its own error is the one left pending.
    if (!instance) return nullptr;
    PyErr_SetObject(reinterpret_cast<PyObject*>(Py_TYPE(instance.get())), instance.get());
    return nullptr;
}

}  // namespace tessivar_py::frame
