/*
 * Adds objects and classes to a module and lists each name in the module's __all__, creating that
 * list when the module has none. A name is appended to __all__ before the attribute is set, and
 * add_classes stops at the first class that cannot be made or added.
 */
#include "frame/registry.hpp"

#include "frame/ref.hpp"

namespace tessivar_py::frame {
namespace {

// The module's `__all__`, borrowed from the module's dictionary; made when missing.
PyObject* all_of(PyObject* module) {
    PyObject* dict = PyModule_GetDict(module);
    if (dict == nullptr) return nullptr;
    PyObject* all = PyDict_GetItemString(dict, "__all__");
    if (all == nullptr) {
        if (PyErr_Occurred()) return nullptr;
        Ref list = Ref::steal(PyList_New(0));
        if (!list || PyDict_SetItemString(dict, "__all__", list.get()) < 0) return nullptr;
        // Returned borrowed: the Ref's reference drops on return, but the dictionary's keeps the
        // list alive.
        return list.get();  // the dictionary now holds it
    }
    // An __all__ that exists but is not a list is refused rather than replaced.
    if (!PyList_Check(all)) {
        PyErr_SetString(PyExc_TypeError, "the module's __all__ is not a list");
        return nullptr;
    }
    return all;
}

}  // namespace

bool add(PyObject* module, const char* name, PyObject* object) {
    PyObject* all = all_of(module);
    if (all == nullptr) return false;
    Ref text = Ref::steal(PyUnicode_FromString(name));
    if (!text || PyList_Append(all, text.get()) < 0) return false;
    return PyObject_SetAttrString(module, name, object) == 0;
}

bool add_classes(PyObject* module,
                 std::initializer_list<std::reference_wrapper<TypeCell>> classes) {
    for (TypeCell& cell : classes) {
        PyObject* cls = cell.get();
        // A null class means making it failed with a Python error set, which the false result
        // passes on.
        if (cls == nullptr || !add(module, cell.name(), cls)) return false;
    }
    return true;
}

}  // namespace tessivar_py::frame
