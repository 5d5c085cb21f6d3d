#pragma once
#include <boost/asio/awaitable.hpp>

#include <type_traits>
#include <utility>

#include "frame/errors.hpp"
#include "frame/indexed_record.hpp"
#include "frame/task.hpp"
#include "tessivar_core/error.hpp"

namespace tessivar_py::frame {

// Sends a finished request of any API and makes its answer record objects, the last
// step of a method that only sets filters: the answer's text is read into records off
// the lock (`records_from_text`), a failure becomes the API's exception.
template <class Request>
auto send_records(Request request) -> Task<PythonRecords<typename Request::Answer>> {
    using Shape = typename Request::Answer;
    using Sent = typename decltype(std::move(request).send_raw())::value_type;
    using E = typename Sent::error_type;
    using tessivar_core::Unexpected;
    using tessivar_core::error::ApiError;
    Sent answer = co_await std::move(request).send_raw();
    if (!answer) co_return Unexpected(errors::api_exception(std::move(answer.error())));
    auto text = co_await std::move(*answer).text();
    if (!text) co_return Unexpected(errors::api_exception(E(ApiError(std::move(text.error())))));
    auto records = records_from_text<Shape>(std::move(*text));
    if (!records)
        co_return Unexpected(errors::api_exception(E(ApiError(std::move(records.error())))));
    co_return std::move(*records);
}

}  // namespace tessivar_py::frame
