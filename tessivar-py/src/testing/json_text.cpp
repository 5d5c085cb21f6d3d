/*
 * Parses a str argument as JSON with Python's json.loads and converts the parsed objects into a
 * json::Value, recursing through lists and dicts. JsonText::convert is the entry point. Each step
 * returns false with a Python error set on failure, so a partly converted value is discarded by
 * the caller.
 */
#include "testing/json_text.hpp"

#include "frame/args.hpp"
#include "frame/ref.hpp"
#include "frame/text.hpp"

#include <string>

namespace tessivar_py::testing {
namespace {

using frame::Ref;
namespace json = tessivar_core::json;

bool from_python(PyObject* object, json::Value& out) {
    if (object == Py_None) {
        out = nullptr;
    } else if (PyBool_Check(object)) {
        out = object == Py_True;
    } else if (PyLong_Check(object)) {
        int overflow = 0;
        const long long value = PyLong_AsLongLongAndOverflow(object, &overflow);
        // Positive overflow of the signed range is retried as unsigned, so 2**63 is stored as the
        // uint64 9223372036854775808. Values above 2**64 - 1 make PyLong_AsUnsignedLongLong set
        // OverflowError.
        if (overflow > 0) {
            const unsigned long long u = PyLong_AsUnsignedLongLong(object);
            if (PyErr_Occurred()) return false;
            out = static_cast<std::uint64_t>(u);
        } else if (overflow < 0) {
            PyErr_SetString(PyExc_OverflowError, "integer below the signed 64-bit range");
            return false;
        } else {
            // -1 is also the error return of PyLong_AsLongLongAndOverflow, so only PyErr_Occurred
            // tells a real -1 from a failure.
            if (value == -1 && PyErr_Occurred()) return false;
            out = static_cast<std::int64_t>(value);
        }
    } else if (PyFloat_Check(object)) {
        // Any float json.loads yields is taken as a double unchanged, including NaN and infinity,
        // which json.loads accepts by default.
        out = PyFloat_AsDouble(object);
    } else if (PyUnicode_Check(object)) {
        auto text = frame::utf8_of(object);
        if (!text) return false;
        out = std::move(*text);
    } else if (PyList_Check(object)) {
        json::Array array;
        for (Py_ssize_t i = 0; i < PyList_Size(object); ++i) {
            json::Value element;
            // PyList_GetItem returns a borrowed reference, which stays valid because the list is
            // held by the caller during the recursion.
            if (!from_python(PyList_GetItem(object, i), element)) return false;
            array.push_back(std::move(element));
        }
        out = std::move(array);
    } else if (PyDict_Check(object)) {
        json::Object members;
        PyObject *key, *value;
        Py_ssize_t position = 0;
        // The dict keys that json.loads produces are str, and utf8_of fails for a key that cannot
        // be encoded.
        while (PyDict_Next(object, &position, &key, &value)) {
            auto name = frame::utf8_of(key);
            if (!name) return false;
            json::Value member;
            if (!from_python(value, member)) return false;
            members.insert_or_assign(std::move(*name), std::move(member));
        }
        out = std::move(members);
    } else {
        PyErr_SetString(PyExc_TypeError, "not a JSON value");
        return false;
    }
    return true;
}

}  // namespace

bool JsonText::convert(PyObject* value, type& out) {
    std::string text;  // refuses what is not a str, with the usual text
    // Only the type check matters here; text is not used, and the original object is passed to
    // json.loads.
    if (!frame::arg::Text::convert(value, text)) return false;
    Ref module = Ref::steal(PyImport_ImportModule("json"));
    if (!module) return false;
    Ref parsed = Ref::steal(PyObject_CallMethod(module.get(), "loads", "O", value));
    if (!parsed) return false;
    // A JSON syntax error surfaces as the exception json.loads raised, and parsed is then null.
    return from_python(parsed.get(), out);
}

}  // namespace tessivar_py::testing
