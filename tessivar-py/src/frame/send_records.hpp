#pragma once
#include <boost/asio/awaitable.hpp>

#include <concepts>
#include <type_traits>
#include <utility>

#include "frame/errors.hpp"
#include "frame/indexed_record.hpp"
#include "frame/task.hpp"
#include "tessivar_core/error.hpp"

namespace tessivar_py::frame {

namespace detail {
template <class P>
struct MemberOf;
template <class F, class C>
struct MemberOf<F C::*> {
    using type = C;
};
}  // namespace detail

// A request whose answer is records and that can be sent with its body left unread. A
// class that declares `send_raw` beside `send` promises that `send` decodes the body as
// `Answer` and nothing more; a builder that sends its own way (declares its own `send`
// over an inherited `send_raw`) is not sent raw.
template <class Request>
concept SendsRecords = requires(Request request) {
    typename PythonRecords<typename Request::Answer>;
    std::move(request).send_raw();
}
&&std::same_as<typename detail::MemberOf<decltype(&Request::send)>::type,
               typename detail::MemberOf<decltype(&Request::send_raw)>::type>;

// Sends a finished request of any API and makes its answer record objects: the answer's
// text is read into records off the lock (`records_from_text`), a failure becomes the
// API's exception. Route rows whose delivery is `as_python_records` send this way.
template <SendsRecords Request>
auto send_records(Request request) -> Task<PythonRecords<typename Request::Answer>> {
    using Shape = typename Request::Answer;
    using Sent = typename decltype(std::move(request).send_raw())::value_type;
    using E = typename Sent::error_type;
    using tessivar_core::Unexpected;
    using tessivar_core::error::ApiError;
    Sent answer = co_await std::move(request).send_raw();
    if (!answer) co_return Unexpected(errors::exception_of(std::move(answer.error())));
    auto text = co_await std::move(*answer).text();
    if (!text) co_return Unexpected(errors::exception_of(E(ApiError(std::move(text.error())))));
    auto records = records_from_text<Shape>(std::move(*text));
    if (!records)
        co_return Unexpected(errors::exception_of(E(ApiError(std::move(records.error())))));
    co_return std::move(*records);
}

}  // namespace tessivar_py::frame
