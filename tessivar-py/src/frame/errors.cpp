/*
 * Defines the module's exception classes and picks one for an error message by its wording. Each
 * TypeCell builds its class through create_exception, with Exception as the base when the cell has
 * no context and the context cell's class otherwise. Every class but TessivarError uses
 * TessivarError's cell as its context. map_api_err scans the text with class_for_text and wraps it
 * in a PyErrValue of the chosen class.
 */
#include "frame/errors.hpp"

#include <string_view>

#include "frame/text.hpp"

namespace tessivar_py::frame::errors {
namespace {

PyObject* create_exception(const TypeCell& cell) {
    PyObject* base = PyExc_Exception;
    if (cell.context() != nullptr) {
        // The context is the base's cell; a null class from it stops this creation as well.
        base = static_cast<TypeCell*>(const_cast<void*>(cell.context()))->get();
        if (base == nullptr) return nullptr;
    }
    // The dotted name gives each class "tessivar" as its module and the cell's name as its own,
    // such as "tessivar.ApiError".
    const std::string qualified = std::string("tessivar.") + cell.name();
    PyObject* cls = PyErr_NewExceptionWithDoc(qualified.c_str(), nullptr, base, nullptr);
    if (cls != nullptr) return cls;
    // Only the module body makes these classes, so this surfaces as a failed import.
    const std::string message = "Failed to initialize new exception type.: " + take_error_text();
    PyErr_SetString(PyExc_RuntimeError, message.c_str());
    return nullptr;
}

bool contains(std::string_view text, std::string_view word) {
    return text.find(word) != std::string_view::npos;
}

// Matching is case-sensitive and the first match wins, so the order decides. "Rate limit hit
// during Validation" gives RateLimitError, and "connection timeout" gives TimeoutError because
// timeout is checked before connection. "Connection refused" falls through to ApiError.
TypeCell& class_for_text(std::string_view text) {
    if (contains(text, "Authentication")) return authentication_error;
    if (contains(text, "Rate limit") || contains(text, "429")) return rate_limit_error;
    if (contains(text, "Validation")) return validation_error;
    if (contains(text, "timeout") || contains(text, "Timeout")) return timeout_error;
    if (contains(text, "Network") || contains(text, "connection")) return network_error;
    return api_error;
}

}  // namespace

constinit TypeCell tessivar_error{"TessivarError", create_exception};
constinit TypeCell api_error{"ApiError", create_exception, &tessivar_error};
constinit TypeCell authentication_error{"AuthenticationError", create_exception, &tessivar_error};
constinit TypeCell validation_error{"ValidationError", create_exception, &tessivar_error};
constinit TypeCell rate_limit_error{"RateLimitError", create_exception, &tessivar_error};
constinit TypeCell network_error{"NetworkError", create_exception, &tessivar_error};
constinit TypeCell timeout_error{"TimeoutError", create_exception, &tessivar_error};

// The text is classified before it is moved, so the PyErrValue keeps the message exactly as given.
PyErrValue map_api_err(std::string text) {
    TypeCell& cls = class_for_text(text);
    return PyErrValue(cls, std::move(text), ErrorDetails{});
}

}  // namespace tessivar_py::frame::errors
