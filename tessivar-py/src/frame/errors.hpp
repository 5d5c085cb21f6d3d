#pragma once
#include <concepts>
#include <string>
#include <type_traits>
#include <utility>

#include "frame/py_err.hpp"
#include "frame/type.hpp"
#include "tessivar_core/error.hpp"

namespace tessivar_py::frame::errors {

// The module's seven exception classes, "tessivar.TessivarError" and its six
// direct subclasses; `api_error` is the one Python sees as `tessivar.ApiError`.
extern TypeCell tessivar_error;
extern TypeCell api_error;
extern TypeCell authentication_error;
extern TypeCell validation_error;
extern TypeCell rate_limit_error;
extern TypeCell network_error;
extern TypeCell timeout_error;

// Picks the class of an error from its display text by case-sensitive substring
// tests, the first hit winning: "Authentication"; "Rate limit" or "429";
// "Validation"; "timeout" or "Timeout"; "Network" or "connection"; else ApiError.
// The exception's one argument is the whole text and its detail attributes are None.
PyErrValue map_api_err(std::string text);

// The same for any API error with a display text (`GammaError`, the CLOB error, …).
template <class E>
requires requires(const E& e) {
    { e.to_string() } -> std::convertible_to<std::string>;
}
PyErrValue map_api_err(const E& error) {
    return map_api_err(std::string(error.to_string()));
}

// How the bindings of one API turn its error into an exception. Each error type opts
// in beside its bindings, with `MappedByText` or a mapping of its own; an error whose
// mapping is not in view does not compile, so no source can fall back to another
// mapping than the one the error declared.
template <class E>
struct ErrorMapping {
    static_assert(sizeof(E) == 0,
                  "this error type declares no ErrorMapping: include the header of its "
                  "bindings that declares it");
};

// The mapping of an error whose text says all: the six detail attributes are None.
template <class E>
struct MappedByText {
    static PyErrValue exception(const E& error) { return map_api_err(error); }
};

// The core's own error, as the test module raises it.
template <>
struct ErrorMapping<tessivar_core::error::ApiError> : MappedByText<tessivar_core::error::ApiError> {
};

// The exception of a failed request of any API: the one helper every binding calls.
template <class E>
PyErrValue exception_of(E&& error) {
    return ErrorMapping<std::remove_cvref_t<E>>::exception(std::forward<E>(error));
}

}  // namespace tessivar_py::frame::errors
