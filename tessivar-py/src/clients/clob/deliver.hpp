#pragma once
#include <utility>

#include "frame/errors.hpp"
#include "frame/record.hpp"
#include "frame/task.hpp"
#include "tessivar_clob/error.hpp"
#include "tessivar_core/result.hpp"
#include "types/clob/records.hpp"

namespace tessivar_py::clients::clob {

// The exception of a failed CLOB call: its class picked from the error's text, which
// is also its message, and the six detail attributes None.
inline frame::PyErrValue exception_of(const tessivar_clob::ClobError& error) {
    return frame::errors::api_exception(error);
}

// A decoded record as its record class's value, or the failure as its exception.
template <class T>
frame::Outcome<frame::RecordValue> deliver(
    tessivar_core::Result<T, tessivar_clob::ClobError> result) {
    if (!result) return tessivar_core::Unexpected(exception_of(result.error()));
    return frame::to_python_records(std::move(*result));
}

}  // namespace tessivar_py::clients::clob
