#pragma once
#include <utility>

#include "frame/errors.hpp"
#include "tessivar_data/error.hpp"

// The exceptions of the Data API, both generations: the one error type with more to
// say than its text.
namespace tessivar_py::clients::data {

// Sets the six detail attributes: from the Data API v2 error body when there is
// one, otherwise all None.
frame::PyErrValue with_details(frame::PyErrValue error,
                               const tessivar_data::v2::error::V2Error* body = nullptr);

// The exception of a Data API error of either generation: by text for a core
// error, by code for a v2 error body (whose fields become the detail
// attributes), `TessivarError` itself for a paging error.
frame::PyErrValue data_err(tessivar_data::error::DataApiError&& error);

}  // namespace tessivar_py::clients::data

// The Data API's error opts out of the text mapping: every binding's `exception_of`
// maps it through `data_err`.
template <>
struct tessivar_py::frame::errors::ErrorMapping<tessivar_data::error::DataApiError> {
    static PyErrValue exception(tessivar_data::error::DataApiError error) {
        return clients::data::data_err(std::move(error));
    }
};
