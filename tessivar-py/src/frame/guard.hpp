#pragma once
#include <Python.h>
#include "frame/unwind.hpp"

#include <exception>
#include <new>
#include <string>
#include <type_traits>

namespace tessivar_py::frame {

// Sets the Python exception of an internal fault: the panic exception, its message `what`.
void set_internal_error(const char* what);

// Every entry from Python runs inside `guarded`: a C++ exception that escapes
// the work becomes a Python exception and the entry reports failure (null, or
// -1 for slots returning int); nothing unwinds into the interpreter.
template <class Work>
TESSIVAR_PASSES_FORCED_UNWIND auto guarded(Work&& work) -> std::invoke_result_t<Work&&> {
    using R = std::invoke_result_t<Work&&>;
    static_assert(std::is_pointer_v<R> || std::is_same_v<R, int>);
    try {
        return std::forward<Work>(work)();
    } catch (const abi::__forced_unwind&) {
        // The interpreter ends this thread at exit; let the unwinding go on.
        throw;
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
    } catch (const std::exception& e) {
        set_internal_error(e.what());
    } catch (...) {
        set_internal_error("unknown failure");
    }
    if constexpr (std::is_pointer_v<R>) {
        return nullptr;
    } else {
        return -1;
    }
}

}  // namespace tessivar_py::frame
