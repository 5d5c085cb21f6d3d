#include "frame/type.hpp"

#include <string>

#include "frame/guard.hpp"
#include "frame/text.hpp"

namespace tessivar_py::frame {

PyObject* TypeCell::get() {
    if (type_ != nullptr) return type_;
    PyObject* made = create_(*this);
    if (made == nullptr) return nullptr;
    // Creation holds the interpreter lock throughout; should it ever have let another
    // thread create the class meanwhile, the first one made stays the one.
    if (type_ == nullptr) {
        type_ = made;
    } else {
        Py_DECREF(made);
    }
    return type_;
}

PyObject* create_builtin_class(const char* name, int basicsize, std::vector<PyType_Slot> slots) {
    // CPython keeps pointers to the type name and the slot tables: they live for the process.
    auto* type_name = new std::string(std::string("builtins.") + name);
    slots.push_back({0, nullptr});
    auto* slot_table = new std::vector<PyType_Slot>(std::move(slots));
    auto* spec =
        new PyType_Spec{type_name->c_str(), basicsize, 0, Py_TPFLAGS_DEFAULT, slot_table->data()};
    return PyType_FromSpec(spec);
}

PyObject* refuse_new(PyTypeObject* type, PyObject*, PyObject*) {
    return guarded([&]() -> PyObject* {
        auto* cls = reinterpret_cast<PyObject*>(type);
        std::string module = "<unknown>";
        if (Ref m = Ref::steal(PyObject_GetAttrString(cls, "__module__"))) {
            if (auto text = str_of(m.get())) module = *text;
        }
        PyErr_Clear();
        std::string qualname;
        Ref q = Ref::steal(PyObject_GetAttrString(cls, "__qualname__"));
        if (!q) return nullptr;
        auto text = str_of(q.get());
        if (!text) return nullptr;
        qualname = *text;
        const std::string message = "cannot create '" + module + "." + qualname + "' instances";
        PyErr_SetString(PyExc_TypeError, message.c_str());
        return nullptr;
    });
}

}  // namespace tessivar_py::frame
