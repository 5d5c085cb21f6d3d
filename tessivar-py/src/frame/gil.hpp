#pragma once
#include <Python.h>
#include "frame/unwind.hpp"

#include <exception>
#include <optional>
#include <type_traits>
#include <utility>

namespace tessivar_py::frame {

// Holds the interpreter lock for a scope, on any thread, Python-made or not.
class GilHold {
  public:
    GilHold() : state_(PyGILState_Ensure()) {}
    ~GilHold() { PyGILState_Release(state_); }
    GilHold(const GilHold&) = delete;
    GilHold& operator=(const GilHold&) = delete;

  private:
    PyGILState_STATE state_;
};

// Runs `work` with the interpreter lock released and returns its result; `work`
// must not touch Python. The lock is taken back by plain code rather than by a
// destructor: at interpreter exit, taking it back may end the calling thread, and
// that unwinding must pass through here cleanly. A C++ exception of `work` is
// rethrown once the lock is held again.
template <class Work>
TESSIVAR_PASSES_FORCED_UNWIND auto without_gil(Work&& work) -> std::invoke_result_t<Work&&> {
    using R = std::invoke_result_t<Work&&>;
    std::optional<R> result;
    std::exception_ptr failure;
    PyThreadState* saved = PyEval_SaveThread();
    try {
        result.emplace(std::forward<Work>(work)());
    } catch (const abi::__forced_unwind&) {
        throw;
    } catch (...) {
        failure = std::current_exception();
    }
    PyEval_RestoreThread(saved);
    if (failure) std::rethrow_exception(failure);
    return std::move(*result);
}

}  // namespace tessivar_py::frame
