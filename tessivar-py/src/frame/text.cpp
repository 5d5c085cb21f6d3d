/*
 * Converts between Python str objects and UTF-8 std::string: utf8_of encodes through a temporary
 * bytes object, str_of puts PyObject_Str in front of utf8_of, and new_str decodes in the other
 * direction.
 */
#include "frame/text.hpp"

namespace tessivar_py::frame {

std::optional<std::string> utf8_of(PyObject* str) {
    Ref bytes = Ref::steal(PyUnicode_AsUTF8String(str));
    if (!bytes) return std::nullopt;
    char* data = nullptr;
    Py_ssize_t size = 0;
    if (PyBytes_AsStringAndSize(bytes.get(), &data, &size) < 0) return std::nullopt;
    // The string is built from the size the bytes object reports, so NUL bytes inside the text are
    // kept.
    return std::string(data, static_cast<std::size_t>(size));
}

std::optional<std::string> str_of(PyObject* object) {
    Ref text = Ref::steal(PyObject_Str(object));
    if (!text) return std::nullopt;
    return utf8_of(text.get());
}

Ref new_str(std::string_view text) {
    return Ref::steal(
        PyUnicode_FromStringAndSize(text.data(), static_cast<Py_ssize_t>(text.size())));
}

}  // namespace tessivar_py::frame
