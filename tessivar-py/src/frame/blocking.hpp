#pragma once
#include <Python.h>

#include <boost/asio/co_spawn.hpp>

#include <optional>
#include <utility>

#include "frame/gil.hpp"
#include "frame/runtime.hpp"
#include "frame/task.hpp"
#include "frame/unwind.hpp"

namespace tessivar_py::frame {

// Runs `task` to completion in the calling thread's own context, driven by the
// calling thread (which must not hold the interpreter lock): the task's steps run
// here, and only the transport's work crosses to its thread and back. An exception
// that escapes the body becomes an internal error; a context that cannot be made,
// the error of the call.
template <class T>
TESSIVAR_PASSES_FORCED_UNWIND Outcome<T> block_on(Task<T> task) {
    boost::asio::io_context* context = nullptr;
    try {
        context = &calling_thread_context();
    } catch (const RuntimeBuildError& e) {
        return Outcome<T>(std::unexpect, PyErrValue::runtime_error(e.what()));
    }
    std::optional<Outcome<T>> outcome;
    boost::asio::co_spawn(*context, settle(std::move(task), outcome),
                          [&](std::exception_ptr failure) {
                              if (failure) {
                                  outcome.emplace(std::unexpect, escaped(failure));
                              }
                          });
    // The spawned task keeps the context busy until it completes, so run() returns
    // only then; a handler that throws is dropped and the context goes on.
    for (;;) {
        try {
            context->restart();
            context->run();
            break;
        } catch (const abi::__forced_unwind&) {
            throw;
        } catch (...) {
        }
    }
    if (!outcome) {
        return Outcome<T>(std::unexpect, PyErrValue::internal("task ended without an outcome"));
    }
    return std::move(*outcome);
}

// Called with the lock held as a blocking call fails or ends with no object (its
// exception pending if any); gives what the call returns. Runs the signal handlers
// that became due while the call waited, as the interpreter's own blocking calls do on
// their way out: one that raises (Ctrl-C) makes its exception the call's, the call's
// own as its `__context__`. Left pending instead, an interrupt met at the top level of
// a script by an extension's error ends the process without a traceback.
PyObject* run_pending_signals();

// The blocking form of a method, called with the interpreter lock held: releases
// the lock, runs the body in the calling thread, takes the lock back, then converts
// the result or raises. Called on a runtime worker it fails at once, as waiting
// there could starve the very tasks the body needs.
template <class T, class Convert>
PyObject* run_blocking(Task<T> task, const Convert& convert) {
    if (on_runtime_worker()) {
        PyErr_SetString(PyExc_RuntimeError, kNestedRuntimeMessage.data());
        return nullptr;
    }
    Outcome<T> outcome = without_gil([&] { return block_on(std::move(task)); });
    if (!outcome) {
        outcome.error().raise();
        return run_pending_signals();
    }
    // The handlers run before the result is converted: one that raises drops the native
    // result, whose owner may take it back (a page walk's step leaves its page to the
    // next). A signal that comes once the result is converted is handled after the call
    // returns it, as for any other value, unless the conversion raised or gave nothing.
    if (PyErr_CheckSignals() != 0) return nullptr;
    PyObject* result = convert(std::move(*outcome)).release();
    return result != nullptr ? result : run_pending_signals();
}

}  // namespace tessivar_py::frame
