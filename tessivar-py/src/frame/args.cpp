/*
 * Turns the arguments of a Python call into native values. match_arguments lays the positional
 * tuple and keyword dict into one slot per parameter, and each arg kind's convert reads one slot
 * into its native type. Every failure sets a Python exception and returns false, with TypeError
 * texts worded like the interpreter's own; name_argument_error can prefix a conversion's TypeError
 * with the parameter's name.
 */
#include "frame/args.hpp"

#include <limits>
#include <string_view>

#include "frame/py_err.hpp"
#include "frame/ref.hpp"
#include "frame/text.hpp"

namespace tessivar_py::frame {
namespace {

void type_error(const std::string& message) {
    PyErr_SetString(PyExc_TypeError, message.c_str());
}

std::string type_name(PyObject* object, const char* attribute) {
    Ref name =
        Ref::steal(PyObject_GetAttrString(reinterpret_cast<PyObject*>(Py_TYPE(object)), attribute));
    std::optional<std::string> text = name ? utf8_of(name.get()) : std::nullopt;
    // Clears whatever the lookup or the UTF-8 conversion raised, so an unreadable name reports as
    // "?" with nothing left pending.
    PyErr_Clear();
    return text.value_or("?");
}

// A qualified name "Foo" and method "get" give "Foo.get()".
std::string callee_name(const Callee& callee) {
    Ref name = Ref::steal(PyObject_GetAttrString(callee.type, "__qualname__"));
    std::optional<std::string> text = name ? utf8_of(name.get()) : std::nullopt;
    PyErr_Clear();
    return text.value_or("?") + "." + callee.method + "()";
}

// "'{type}' object is not an instance of '{expected}'", or "'None' is not …" for None.
void not_an_instance(PyObject* value, const char* expected) {
    if (value == Py_None) {
        type_error(std::string("'None' is not an instance of '") + expected + "'");
    } else {
        type_error("'" + type_name(value, "__qualname__") + "' object is not an instance of '" +
                   expected + "'");
    }
}

void out_of_range() {
    PyErr_SetString(PyExc_OverflowError, "out of range integral type conversion attempted");
}

// The integer value of an `int` or of an object with `__index__`, within C long;
// the interpreter's own TypeError or OverflowError otherwise.
bool read_long(PyObject* value, long& out) {
    // An int, bool included, is read as it is; anything else goes through __index__, whose failure
    // leaves the interpreter's TypeError.
    Ref index = PyLong_Check(value) ? Ref::borrow(value) : Ref::steal(PyNumber_Index(value));
    if (!index) return false;
    out = PyLong_AsLong(index.get());
    // -1 is also a real value, so only -1 with an error set counts as failure, as happens when the
    // value overflows C long.
    return !(out == -1 && PyErr_Occurred());
}

template <class T>
bool read_narrow(PyObject* value, T& out) {
    long wide = 0;
    if (!read_long(value, wide)) return false;
    // For U32, -1 and 4294967296 both raise OverflowError here, while 4294967295 passes.
    if (wide < static_cast<long>(std::numeric_limits<T>::min()) ||
        wide > static_cast<long>(std::numeric_limits<T>::max())) {
        out_of_range();
        return false;
    }
    out = static_cast<T>(wide);
    return true;
}

// True for NumPy's boolean scalar, recognised by name so NumPy is never imported.
bool is_numpy_bool(PyObject* value) {
    const std::string module = type_name(value, "__module__");
    const std::string name = type_name(value, "__name__");
    // Either name is accepted for the NumPy scalar type.
    return module == "numpy" && (name == "bool_" || name == "bool");
}

template <class Element>
bool read_list(PyObject* value, std::vector<typename Element::type>& out) {
    // Checked first because a str is itself a sequence and would otherwise split into characters.
    if (PyUnicode_Check(value)) {
        type_error("Can't extract `str` to `Vec`");
        return false;
    }
    // What the interpreter counts as a sequence: a list, a tuple, a NumPy array, any
    // class with `__getitem__`; never a dict (nor a set, which has no indexing).
    if (PySequence_Check(value) != 1) {
        not_an_instance(value, "Sequence");
        return false;
    }
    Ref iterator = Ref::steal(PyObject_GetIter(value));
    if (!iterator) return false;
    // A failing element returns at once and leaves the elements before it in out.
    out.clear();
    // PyIter_Next gives null both at the end and on an error; the check after the loop tells the
    // two apart.
    while (Ref item = Ref::steal(PyIter_Next(iterator.get()))) {
        typename Element::type element{};
        if (!Element::convert(item.get(), element)) return false;
        out.push_back(std::move(element));
    }
    return !PyErr_Occurred();
}

// 'a'; 'a' and 'b'; 'a', 'b', and 'c'.
std::string quoted_list(const std::vector<const char*>& names) {
    std::string out;
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) {
            // For three names, i=1 adds ", " and i=2 adds ", and "; two names get no comma.
            if (names.size() > 2) out += ",";
            if (i + 1 == names.size()) {
                out += " and ";
            } else {
                out += " ";
            }
        }
        out += "'";
        out += names[i];
        out += "'";
    }
    return out;
}

}  // namespace

bool match_arguments(const Signature& signature, const Callee& callee, PyObject* args,
                     PyObject* kwargs, std::span<PyObject*> slots) {
    const std::size_t positional = signature.positional.size();
    const std::size_t given = args == nullptr ? 0 : static_cast<std::size_t>(PyTuple_Size(args));
    // slots must hold the positional entries plus the keyword-only ones. All start null, so a slot
    // still null afterwards means that argument was not given.
    for (auto& slot : slots) slot = nullptr;

    if (given > positional) {
        type_error(callee_name(callee) + " takes " + std::to_string(positional) +
                   " positional arguments but " + std::to_string(given) + " " +
                   (given == 1 ? "was" : "were") + " given");
        return false;
    }
    for (std::size_t i = 0; i < given; ++i) {
        slots[i] = PyTuple_GetItem(args, static_cast<Py_ssize_t>(i));
    }

    if (kwargs != nullptr) {
        PyObject *key, *value;
        Py_ssize_t position = 0;
        while (PyDict_Next(kwargs, &position, &key, &value)) {
            // A non-str key sets no error, hence the generic TypeError; a str that utf8_of cannot
            // convert keeps its own error.
            std::optional<std::string> name = PyUnicode_Check(key) ? utf8_of(key) : std::nullopt;
            if (!name) {
                if (!PyErr_Occurred()) type_error("keywords must be strings");
                return false;
            }
            // slots.size() marks "not found". Keyword-only names are searched first, and
            // positional names only if none of them matched.
            std::size_t index = slots.size();
            for (std::size_t k = 0; k < signature.keyword_only.size(); ++k) {
                if (*name == signature.keyword_only[k]) index = positional + k;
            }
            for (std::size_t p = 0; p < positional && index == slots.size(); ++p) {
                if (*name == signature.positional[p]) index = p;
            }
            if (index == slots.size()) {
                type_error(callee_name(callee) + " got an unexpected keyword argument '" + *name +
                           "'");
                return false;
            }
            // Positional arguments were placed first, so get("a", id="b") lands here.
            if (slots[index] != nullptr) {
                type_error(callee_name(callee) + " got multiple values for argument '" + *name +
                           "'");
                return false;
            }
            // The value is borrowed from the dict. An explicit None fills its slot, while an
            // absent keyword-only parameter stays null and is never reported as missing.
            slots[index] = value;
        }
    }

    std::vector<const char*> missing;
    for (std::size_t p = 0; p < positional; ++p) {
        if (slots[p] == nullptr) missing.push_back(signature.positional[p]);
    }
    // With two missing this reads "missing 2 required positional arguments: 'a' and 'b'".
    if (!missing.empty()) {
        type_error(callee_name(callee) + " missing " + std::to_string(missing.size()) +
                   " required positional " + (missing.size() == 1 ? "argument" : "arguments") +
                   ": " + quoted_list(missing));
        return false;
    }
    return true;
}

void name_argument_error(const char* name, RenamedCause cause) {
    // Compares the exact type, so a TypeError subclass, another error, or no error at all is left
    // alone.
    if (PyErr_Occurred() != PyExc_TypeError) return;
    Ref original = take_exception();
    // A Text parameter "order" given 5 becomes "argument 'order': 'int' object is not an instance
    // of 'str'".
    std::string text = str_of(original.get()).value_or("");
    PyErr_Clear();
    Ref message = new_str("argument '" + std::string(name) + "': " + text);
    if (!message) return;
    Ref renamed = Ref::steal(PyObject_CallFunctionObjArgs(PyExc_TypeError, message.get(), nullptr));
    // If the new exception cannot be made, its own failure stays pending instead of the original.
    if (!renamed) return;
    // ConversionError hands the original over as the __cause__; otherwise the original's own
    // cause, if any, is passed on and the original is dropped.
    if (cause == RenamedCause::ConversionError) {
        PyException_SetCause(renamed.get(), original.release());  // steals the cause
    } else if (PyObject* inherited = PyException_GetCause(original.get())) {
        PyException_SetCause(renamed.get(), inherited);  // the new reference is stolen
    }
    PyErr_SetObject(PyExc_TypeError, renamed.get());
}

// With self_parameter true, "get", positional {"id"} and keyword-only {"include_chat"} give
// "get($self, id, *, include_chat=None)\n--\n\n", the docstring head the interpreter reads as
// __text_signature__.
std::string text_signature(const char* name, const Signature& signature, bool self_parameter) {
    std::string out = std::string(name) + "(";
    bool first = true;
    auto separate = [&] {
        if (!first) out += ", ";
        first = false;
    };
    if (self_parameter) {
        separate();
        out += "$self";
    }
    for (const char* p : signature.positional) {
        separate();
        out += p;
    }
    // The bare "*" appears only when there are keyword-only parameters.
    if (!signature.keyword_only.empty()) {
        separate();
        out += "*";
        for (const char* k : signature.keyword_only) {
            out += ", ";
            out += k;
            out += "=None";
        }
    }
    out += ")\n--\n\n";
    return out;
}

namespace arg {

bool Text::convert(PyObject* value, type& out) {
    if (!PyUnicode_Check(value)) {
        not_an_instance(value, "str");
        return false;
    }
    auto text = utf8_of(value);
    if (!text) return false;
    out = std::move(*text);
    return true;
}

// A bool passes as 0 or 1, while a float has no __index__ and gets a TypeError.
bool U32::convert(PyObject* value, type& out) {
    return read_narrow(value, out);
}
bool I32::convert(PyObject* value, type& out) {
    return read_narrow(value, out);
}

bool I64::convert(PyObject* value, type& out) {
    // read_long's range is that of C long, so this stops the build wherever long is narrower than
    // 64 bits.
    static_assert(sizeof(long) == sizeof(std::int64_t));
    long wide = 0;
    if (!read_long(value, wide)) return false;
    out = wide;
    return true;
}

bool U64::convert(PyObject* value, type& out) {
    // Not read through read_long, whose range ends at 2**63-1; a negative value gets the
    // interpreter's OverflowError.
    Ref index = PyLong_Check(value) ? Ref::borrow(value) : Ref::steal(PyNumber_Index(value));
    if (!index) return false;
    const unsigned long long wide = PyLong_AsUnsignedLongLong(index.get());
    // All ones is also the real value 2**64-1, hence the extra error check.
    if (wide == static_cast<unsigned long long>(-1) && PyErr_Occurred()) return false;
    out = wide;
    return true;
}

bool F64::convert(PyObject* value, type& out) {
    // PyFloat_AsDouble also takes objects with __float__ or __index__; only -1.0 with an error set
    // counts as failure.
    const double d = PyFloat_AsDouble(value);
    if (d == -1.0 && PyErr_Occurred()) return false;
    out = d;
    return true;
}

bool Bool::convert(PyObject* value, type& out) {
    if (PyBool_Check(value)) {
        out = value == Py_True;
        return true;
    }
    // Read through its truth value, which may itself fail; an int 0 or 1 gets "'int' object is not
    // an instance of 'bool'".
    if (is_numpy_bool(value)) {
        const int truth = PyObject_IsTrue(value);
        if (truth < 0) return false;
        out = truth == 1;
        return true;
    }
    not_an_instance(value, "bool");
    return false;
}

bool BoolOnly::convert(PyObject* value, type& out) {
    // Unlike Bool, this refuses a NumPy boolean too.
    if (!PyBool_Check(value)) {
        not_an_instance(value, "bool");
        return false;
    }
    out = value == Py_True;
    return true;
}

bool TextList::convert(PyObject* value, type& out) {
    return read_list<Text>(value, out);
}
bool I64List::convert(PyObject* value, type& out) {
    return read_list<I64>(value, out);
}

}  // namespace arg
}  // namespace tessivar_py::frame
