#pragma once
#include <Python.h>

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace tessivar_py::frame {

// Who is called, for the texts of binding errors: "{type name}.{method}()".
struct Callee {
    PyObject* type;
    const char* method;
};

// The parameters of a method: positional ones (route keys, all required), then
// keyword-only ones (filters and options, all defaulting to None).
struct Signature {
    std::span<const char* const> positional;
    std::span<const char* const> keyword_only;
};

// Matches a call's positional tuple and keyword dict (either may be null) to the
// signature. `slots` holds one entry per parameter, positional ones first, and
// receives the borrowed argument or null where none was given. On a mismatch,
// raises TypeError with the binding texts ("… takes 1 positional arguments but 2
// were given", "… got an unexpected keyword argument 'x'", "… got multiple values
// for argument 'x'", "… missing 1 required positional argument: 'x'").
[[nodiscard]] bool match_arguments(const Signature& signature, const Callee& callee, PyObject* args,
                                   PyObject* kwargs, std::span<PyObject*> slots);

// What the renamed TypeError of a failed conversion carries as its cause: the
// conversion's own error, or the cause that error had (none, mostly), which is
// how the CLOB bindings report it.
enum class RenamedCause { ConversionError, ConversionCause };

// Names the parameter in a failed conversion: a TypeError becomes the TypeError
// "argument '{name}': {text}" with the cause `cause` picks; any other error
// (OverflowError, UnicodeEncodeError, …) stays as it is.
void name_argument_error(const char* name, RenamedCause cause = RenamedCause::ConversionError);

// The text signature of a method, "name($self, id, *, flag=None)\n--\n\n", or
// of a class, "Name(*, base_url=None)\n--\n\n" (with `self_parameter` false).
std::string text_signature(const char* name, const Signature& signature, bool self_parameter);

// Argument kinds: each names its native type and converts one Python value into
// it, returning false with a Python error set.
namespace arg {

// `str` and its subclasses, as UTF-8.
struct Text {
    using type = std::string;
    static bool convert(PyObject* value, type& out);
};
// `int` or an object with `__index__` (a bool counts as 0 or 1), 0 to 4294967295.
struct U32 {
    using type = std::uint32_t;
    static bool convert(PyObject* value, type& out);
};
// As U32, -2147483648 to 2147483647.
struct I32 {
    using type = std::int32_t;
    static bool convert(PyObject* value, type& out);
};
// As U32, the signed 64-bit range.
struct I64 {
    using type = std::int64_t;
    static bool convert(PyObject* value, type& out);
};
// As U32, the unsigned 64-bit range.
struct U64 {
    using type = std::uint64_t;
    static bool convert(PyObject* value, type& out);
};
// `float`, `int`, or anything the interpreter converts to a float.
struct F64 {
    using type = double;
    static bool convert(PyObject* value, type& out);
};
// `bool` only (and NumPy's boolean scalar); 0 and 1 are refused.
struct Bool {
    using type = bool;
    static bool convert(PyObject* value, type& out);
};
// `bool` alone: no NumPy boolean either, as the Gamma flags have it.
struct BoolOnly {
    using type = bool;
    static bool convert(PyObject* value, type& out);
};
// A sequence other than a `str` whose elements are `str`. A sequence is what the
// interpreter counts as one (a list, a tuple, any class with `__getitem__`), so a
// dict and a set are refused.
struct TextList {
    using type = std::vector<std::string>;
    static bool convert(PyObject* value, type& out);
};
// As TextList, the elements integers of the I64 range.
struct I64List {
    using type = std::vector<std::int64_t>;
    static bool convert(PyObject* value, type& out);
};

}  // namespace arg
}  // namespace tessivar_py::frame
