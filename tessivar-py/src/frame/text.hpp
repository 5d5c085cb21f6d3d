#pragma once
#include <Python.h>

#include <optional>
#include <string>
#include <string_view>

#include "frame/ref.hpp"

namespace tessivar_py::frame {

// The UTF-8 text of a `str` (the limited API before 3.10 has no direct view of
// it: encode, then read the bytes). Empty with a Python error set when the text
// cannot be encoded, e.g. a lone surrogate (UnicodeEncodeError).
std::optional<std::string> utf8_of(PyObject* str);

// The text of `str(object)`; empty with a Python error set on failure.
std::optional<std::string> str_of(PyObject* object);

// A new `str` from UTF-8 text; a null Ref with a Python error on failure.
Ref new_str(std::string_view text);

}  // namespace tessivar_py::frame
