#pragma once
#include <utility>

#include "frame/errors.hpp"
#include "frame/record.hpp"
#include "frame/task.hpp"
#include "tessivar_clob/error.hpp"
#include "tessivar_core/result.hpp"
#include "types/clob/records.hpp"

namespace tessivar_py::clients::clob {

// A decoded record as its record class's value, or the failure as its exception.
template <class T>
frame::Outcome<frame::RecordValue> deliver(
    tessivar_core::Result<T, tessivar_clob::ClobError> result) {
    if (!result) return tessivar_core::Unexpected(frame::errors::exception_of(result.error()));
    return types::clob::to_record(std::move(*result));
}

}  // namespace tessivar_py::clients::clob
