/*
 * Turns a Data API error into a Python exception. A core API error is mapped by its text with the
 * detail attributes all None. A v2 error body picks the exception class by its code and fills the
 * details from its fields. Any other error becomes TessivarError.
 */
#include "clients/data/errors.hpp"

#include <string>

namespace tessivar_py::clients::data {
namespace {

using frame::PyErrValue;
using frame::TypeCell;
using tessivar_data::error::DataApiError;
using tessivar_data::v2::error::ErrorCode;
using tessivar_data::v2::error::V2Error;
namespace errors = frame::errors;

// Three codes have their own classes; every other code falls back to api_error.
TypeCell& class_for_code(ErrorCode code) {
    switch (code) {
        case ErrorCode::InvalidRequest:
            return errors::validation_error;
        case ErrorCode::RequestTimeout:
            return errors::timeout_error;
        case ErrorCode::RateLimited:
            return errors::rate_limit_error;
        default:
            return errors::api_error;
    }
}

}  // namespace

// With no body, the details stay default-built, so all six attributes are None.
PyErrValue with_details(PyErrValue error, const V2Error* body) {
    frame::ErrorDetails details;
    if (body != nullptr) {
        details.status = body->status;
        details.code = std::string(tessivar_data::v2::error::to_string(body->code));
        details.retryable = body->retryable;
        details.trace_id = body->trace_id;
        details.parameter = body->parameter;
        // retry_after is set only when the body carries one, converted to seconds.
        if (body->retry_after) details.retry_after = body->retry_after->as_seconds();
    }
    error.set_details(std::move(details));
    return error;
}

PyErrValue data_err(DataApiError&& error) {
    // The text is taken first; every branch uses it as the message.
    std::string text = error.to_string();
    if (error.is<DataApiError::Api>()) return with_details(errors::map_api_err(std::move(text)));
    // get yields a pointer into the error when it holds a v2 body, and null otherwise.
    if (const V2Error* body = error.get<DataApiError::V2>()) {
        return with_details(PyErrValue(class_for_code(body->code), std::move(text)), body);
    }
    // The remaining error kinds get TessivarError with empty details.
    return with_details(PyErrValue(errors::tessivar_error, std::move(text)));
}

}  // namespace tessivar_py::clients::data
