#pragma once
#include <Python.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "frame/ref.hpp"
#include "frame/type.hpp"

namespace tessivar_py::frame {

// The class of an exception to be: one of the module's classes, or one of
// Python's own, which are named by the address of their global.
class ExceptionClass {
  public:
    constexpr ExceptionClass(TypeCell& cell) : cell_(&cell) {}
    constexpr explicit ExceptionClass(PyObject* const* builtin) : builtin_(builtin) {}

    // Borrowed; null with a Python error set when the class cannot be made. Lock held.
    PyObject* get() const { return cell_ != nullptr ? cell_->get() : *builtin_; }

    friend bool operator==(const ExceptionClass&, const ExceptionClass&) = default;

  private:
    TypeCell* cell_ = nullptr;
    PyObject* const* builtin_ = nullptr;
};

// The class of every internal fault, a bug rather than an error of the caller or
// the server: it derives from BaseException alone, so that `except Exception` does
// not swallow it. Not one of the module's names; made by the module's body so that
// a fault never has to make it.
extern TypeCell panic_exception;

// The six detail attributes of the module's exceptions, in the order they are
// set. All None unless a Data API v2 error body filled them.
struct ErrorDetails {
    std::optional<std::uint16_t> status;
    std::optional<std::string> code;
    std::optional<bool> retryable;
    std::optional<std::string> trace_id;
    std::optional<std::string> parameter;
    std::optional<double> retry_after;

    friend bool operator==(const ErrorDetails&, const ErrorDetails&) = default;
};

// A Python exception described in C++ terms: its class, its one argument (or
// none) and, for the module's own exceptions, the six detail attributes. It is
// made, moved between threads and dropped without the interpreter lock; the
// instance itself is created only when it is raised or delivered.
class PyErrValue {
  public:
    PyErrValue(ExceptionClass cls, std::optional<std::string> message,
               std::optional<ErrorDetails> details = std::nullopt)
        : class_(cls), message_(std::move(message)), details_(std::move(details)) {}

    // The panic exception with `what` as its whole message: an internal fault.
    static PyErrValue internal(std::string_view what);
    static PyErrValue value_error(std::string message);
    static PyErrValue runtime_error(std::string message);
    // MemoryError with no argument, as the interpreter raises it.
    static PyErrValue no_memory();
    // StopAsyncIteration with no argument: the end of an asynchronous iteration.
    static PyErrValue stop_async_iteration();

    const ExceptionClass& exception_class() const { return class_; }
    const std::optional<std::string>& message() const { return message_; }
    const std::optional<ErrorDetails>& details() const { return details_; }
    void set_details(ErrorDetails details) { details_ = std::move(details); }

    // Creates the instance: the class called with the text (or with nothing), then
    // the detail attributes. Lock held; a null Ref with a Python error on failure.
    Ref instantiate() const;
    // Makes it the current Python exception. Lock held; returns null for the entry to return.
    PyObject* raise() const;

  private:
    ExceptionClass class_;
    std::optional<std::string> message_;
    std::optional<ErrorDetails> details_;
};

// Takes the pending Python exception: the instance, with its traceback attached.
// No error is pending afterwards; null when none was. Lock held.
Ref take_exception();

// Takes the pending Python exception and gives its text, `str(exception)`, or
// "unknown error" when there was none or its text cannot be had. No error is
// pending afterwards. Lock held.
std::string take_error_text();

}  // namespace tessivar_py::frame
