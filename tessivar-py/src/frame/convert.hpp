#pragma once
#include <Python.h>

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "frame/ref.hpp"
#include "frame/text.hpp"
#include "tessivar_core/json/value.hpp"

namespace tessivar_py::frame {

// A JSON value as new Python objects: null None, true/false bool, integers int,
// other numbers float (a whole float stays a float), string str, array list,
// object dict with its members inserted in the value's key order. Lock held; a
// null Ref with a Python error when the interpreter cannot make an object.
Ref json_to_python(const tessivar_core::json::Value& value);
// The same for an object: a new dict.
Ref object_to_python(const tessivar_core::json::Object& object);

// How a native result becomes a Python object at delivery, with the lock held.
// Specialise it for a binding's own result types; a null Ref reports a failure
// with a Python error set.
template <class T>
struct ToPython;

template <class T>
Ref to_python(T&& value) {
    return ToPython<std::remove_cvref_t<T>>::convert(std::forward<T>(value));
}

// The conversion a method uses unless it names its own.
struct DefaultConversion {
    template <class T>
    Ref operator()(T&& value) const {
        return to_python(std::forward<T>(value));
    }
};

template <>
struct ToPython<Ref> {
    static Ref convert(Ref value) { return value; }
};
template <>
struct ToPython<std::monostate> {
    static Ref convert(std::monostate) { return Ref::borrow(Py_None); }
};
template <>
struct ToPython<bool> {
    static Ref convert(bool value) { return Ref::borrow(value ? Py_True : Py_False); }
};
template <>
struct ToPython<double> {
    static Ref convert(double value) { return Ref::steal(PyFloat_FromDouble(value)); }
};
template <>
struct ToPython<std::int64_t> {
    static Ref convert(std::int64_t value) { return Ref::steal(PyLong_FromLongLong(value)); }
};
template <>
struct ToPython<std::uint64_t> {
    static Ref convert(std::uint64_t value) {
        return Ref::steal(PyLong_FromUnsignedLongLong(value));
    }
};
template <>
struct ToPython<std::uint32_t> {
    static Ref convert(std::uint32_t value) {
        return Ref::steal(PyLong_FromUnsignedLongLong(value));
    }
};
template <>
struct ToPython<std::string> {
    static Ref convert(const std::string& value) { return new_str(value); }
};
template <>
struct ToPython<tessivar_core::json::Value> {
    static Ref convert(const tessivar_core::json::Value& value) { return json_to_python(value); }
};

// Seconds as a float, to the nanosecond as far as a double holds them (1.5 s gives
// 1.5): whole seconds plus the nanosecond part, each made a float on its own.
template <>
struct ToPython<std::chrono::nanoseconds> {
    static Ref convert(std::chrono::nanoseconds elapsed) {
        const auto nanos = elapsed.count();
        return to_python(static_cast<double>(nanos / 1'000'000'000) +
                         static_cast<double>(nanos % 1'000'000'000) / 1e9);
    }
};

// None when absent.
template <class T>
struct ToPython<std::optional<T>> {
    static Ref convert(std::optional<T> value) {
        if (!value) return Ref::borrow(Py_None);
        return to_python(std::move(*value));
    }
};

// A new list of the converted elements, in order.
template <class T>
struct ToPython<std::vector<T>> {
    static Ref convert(std::vector<T> values) {
        Ref list = Ref::steal(PyList_New(static_cast<Py_ssize_t>(values.size())));
        if (!list) return {};
        for (std::size_t i = 0; i < values.size(); ++i) {
            Ref item = to_python(std::move(values[i]));
            if (!item) return {};
            PyList_SetItem(list.get(), static_cast<Py_ssize_t>(i), item.release());
        }
        return list;
    }
};

}  // namespace tessivar_py::frame
