#pragma once
#include <concepts>
#include <string>
#include <type_traits>
#include <utility>

#include "frame/py_err.hpp"
#include "frame/type.hpp"
#include "tessivar_data/error.hpp"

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

// Sets the six detail attributes: from the Data API v2 error body when there is
// one, otherwise all None.
PyErrValue with_details(PyErrValue error, const tessivar_data::v2::error::V2Error* body = nullptr);

// The exception of a Data API error of either generation: by text for a core
// error, by code for a v2 error body (whose fields become the detail
// attributes), `TessivarError` itself for a paging error.
PyErrValue data_err(tessivar_data::error::DataApiError&& error);

// The exception of a failed request of any API: the one helper every binding calls.
// A Data API error goes through `data_err`; any other (`GammaError`, the CLOB error, a
// core error) is mapped by its text, with the six detail attributes None.
template <class E>
PyErrValue exception_of(E&& error) {
    using Error = std::remove_cvref_t<E>;
    if constexpr (std::same_as<Error, tessivar_data::error::DataApiError>) {
        return data_err(Error(std::forward<E>(error)));
    } else {
        return map_api_err(error);
    }
}

}  // namespace tessivar_py::frame::errors
