#pragma once
#include <boost/asio/awaitable.hpp>

#include <exception>
#include <new>
#include <optional>
#include <string>

#include "frame/py_err.hpp"
#include "tessivar_core/result.hpp"

namespace tessivar_py::frame {

// What a request body gives: its native result, or the exception to raise.
template <class T>
using Outcome = tessivar_core::Result<T, PyErrValue>;

// A request body: runs on a runtime without the interpreter lock and touches no
// Python object; its result becomes Python only at delivery.
template <class T>
using Task = boost::asio::awaitable<Outcome<T>>;

// The exception raised for one that escaped a body: MemoryError when memory ran
// out (the process and its clients go on), the internal error for anything else.
inline PyErrValue escaped(std::exception_ptr failure) {
    try {
        std::rethrow_exception(failure);
    } catch (const std::bad_alloc&) {
        return PyErrValue::no_memory();
    } catch (const std::exception& e) {
        return PyErrValue::internal(e.what());
    } catch (...) {
        return PyErrValue::internal("unknown failure");
    }
}

// Awaits `task` and stores its outcome in `slot`; co_spawned, so that the
// outcome need not be default-constructible.
template <class T>
boost::asio::awaitable<void> settle(Task<T> task, std::optional<Outcome<T>>& slot) {
    slot.emplace(co_await std::move(task));
}

}  // namespace tessivar_py::frame
