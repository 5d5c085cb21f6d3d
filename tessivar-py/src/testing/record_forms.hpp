#pragma once
#include <Python.h>

// The two forms of a record object, for the tests: an object over its answer's text and
// one over the decoded record must answer alike, for every record class.
namespace tessivar_py::testing {

// record_classes(): [(class, kept_as_text)] for every record class of the module.
PyObject* record_classes(PyObject*, PyObject*);

// record_fixture(cls): a JSON list of three records of the class, made from its table:
// every member present (object form, table order), only the required ones (object form),
// every member in the array form with the optional ones null.
PyObject* record_fixture(PyObject*, PyObject* cls);

// two_ways(cls, json_text): (decoded, over_text), the list `json_text` holds made into
// objects of the class both ways.
PyObject* two_ways(PyObject*, PyObject* args);

}  // namespace tessivar_py::testing
