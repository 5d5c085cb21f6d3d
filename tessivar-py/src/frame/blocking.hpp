#pragma once
#include <Python.h>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/strand.hpp>

#include <future>
#include <optional>
#include <utility>

#include "frame/gil.hpp"
#include "frame/runtime.hpp"
#include "frame/task.hpp"

namespace tessivar_py::frame {

// Runs `task` to completion on the blocking runtime, blocking the calling thread
// (which must not hold the interpreter lock). An exception that escapes the body
// becomes an internal error; a runtime that cannot be built, the error of the call.
template <class T>
Outcome<T> block_on(Task<T> task) {
    Runtime* rt = nullptr;
    try {
        rt = &runtime();
    } catch (const RuntimeBuildError& e) {
        return Outcome<T>(std::unexpect, PyErrValue::runtime_error(e.what()));
    }
    std::optional<Outcome<T>> outcome;
    std::promise<void> done;
    boost::asio::co_spawn(boost::asio::make_strand(rt->executor()),
                          settle(std::move(task), outcome), [&](std::exception_ptr failure) {
                              if (failure) {
                                  outcome.emplace(std::unexpect, escaped(failure));
                              }
                              done.set_value();
                          });
    done.get_future().wait();
    return std::move(*outcome);
}

// The blocking form of a method, called with the interpreter lock held: releases
// the lock, runs the body on the blocking runtime, takes the lock back, then
// converts the result or raises. Called on a runtime worker it fails at once, as
// waiting there could starve the very workers the body needs.
template <class T, class Convert>
PyObject* run_blocking(Task<T> task, const Convert& convert) {
    if (on_runtime_worker()) {
        PyErr_SetString(PyExc_RuntimeError, kNestedRuntimeMessage.data());
        return nullptr;
    }
    Outcome<T> outcome = without_gil([&] { return block_on(std::move(task)); });
    if (!outcome) return outcome.error().raise();
    return convert(std::move(*outcome)).release();
}

}  // namespace tessivar_py::frame
