#pragma once
#include <Python.h>

#include <utility>

namespace tessivar_py::frame {

// An owned reference to a Python object. Made, copied and dropped only while
// the interpreter lock is held; never kept in static storage, whose destructors
// would run after the interpreter is gone.
//
// At interpreter exit, a thread that tries to take the lock back is ended by the
// interpreter, and that unwinding runs the destructors of its frames without the
// lock: once finalization has begun, a reference is left alone rather than
// released. The destructor may itself be unwound through (a finalizer it runs can
// end the thread), hence noexcept(false).
class Ref {
  public:
    Ref() = default;
    // Takes over a new reference; a null one stands for a failure with a Python error set.
    static Ref steal(PyObject* object) { return Ref(object); }
    // Adds a reference to a borrowed object.
    static Ref borrow(PyObject* object) {
        Py_XINCREF(object);
        return Ref(object);
    }

    Ref(const Ref& other) : object_(other.object_) { Py_XINCREF(object_); }
    Ref(Ref&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    Ref& operator=(Ref other) noexcept {
        std::swap(object_, other.object_);
        return *this;
    }
    ~Ref() noexcept(false) {
        if (object_ != nullptr && Py_IsInitialized()) Py_DECREF(object_);
    }

    PyObject* get() const { return object_; }
    // Hands the reference to the caller, typically as the return value of an entry.
    PyObject* release() { return std::exchange(object_, nullptr); }
    explicit operator bool() const { return object_ != nullptr; }

  private:
    explicit Ref(PyObject* object) : object_(object) {}

    PyObject* object_ = nullptr;
};

}  // namespace tessivar_py::frame
