/*
 * Builds new Python objects from a parsed JSON value by visiting its storage variant; arrays and
 * objects recurse through json_to_python and object_to_python. Both return a null Ref at the first
 * failure, and the partly built container it was filling is released with it.
 */
#include "frame/convert.hpp"
#include "tessivar_core/overload.hpp"

namespace tessivar_py::frame {

namespace json = tessivar_core::json;

using tessivar_core::Overload;

Ref json_to_python(const json::Value& value) {
    return std::visit(
        Overload{
            [](std::nullptr_t) { return Ref::borrow(Py_None); },
            [](bool b) { return Ref::borrow(b ? Py_True : Py_False); },
            [](std::int64_t i) { return Ref::steal(PyLong_FromLongLong(i)); },
            [](std::uint64_t u) { return Ref::steal(PyLong_FromUnsignedLongLong(u)); },
            [](double d) { return Ref::steal(PyFloat_FromDouble(d)); },
            [](const std::string& s) { return new_str(s); },
            [](const json::Array& a) {
                // The list is made at full length up front, so each slot is filled by index rather
                // than appended.
                Ref list = Ref::steal(PyList_New(static_cast<Py_ssize_t>(a.size())));
                if (!list) return Ref();
                for (std::size_t i = 0; i < a.size(); ++i) {
                    Ref item = json_to_python(a[i]);
                    if (!item) return Ref();
                    // PyList_SetItem takes over the item's reference, which is why it is released
                    // here and not borrowed.
                    PyList_SetItem(list.get(), static_cast<Py_ssize_t>(i), item.release());
                }
                return list;
            },
            [](const json::Object& o) { return object_to_python(o); },
        },
        value.storage());
}

Ref object_to_python(const json::Object& object) {
    Ref dict = Ref::steal(PyDict_New());
    if (!dict) return {};
    for (const auto& [key, member] : object) {
        Ref k = new_str(key);
        if (!k) return {};
        Ref v = json_to_python(member);
        // PyDict_SetItem adds its own references, so k and v still drop theirs at scope end; a
        // repeated key keeps the later member's value.
        if (!v || PyDict_SetItem(dict.get(), k.get(), v.get()) < 0) return {};
    }
    return dict;
}

}  // namespace tessivar_py::frame
