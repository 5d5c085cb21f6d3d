/*
 * Builds the Python record classes and the entry points their objects use. The getters, to_dict,
 * str and repr each read the RecordData held in the instance and call through its RecordOps, which
 * know the native record's kind. create turns the class's PropertyDef span into a getset table
 * whose every getter is read_property, told apart by its closure; wrap makes one instance of the
 * class over a RecordData.
 */
#include "frame/record.hpp"

#include <string>
#include <vector>

#include "frame/guard.hpp"
#include "frame/text.hpp"

namespace tessivar_py::frame {

namespace {

const RecordData& data_of(PyObject* self) {
    return value_of<RecordData>(self);
}

PyObject* read_property(PyObject* self, void* closure) {
    return guarded([&] {
        const RecordData& data = data_of(self);
        // The closure is the PropertyDef entry create put in the getset table, so one function
        // serves every property.
        return data.ops->property(data.record, *static_cast<const PropertyDef*>(closure)).release();
    });
}

PyObject* to_dict(PyObject* self, PyObject*) {
    return guarded([&] {
        const RecordData& data = data_of(self);
        return data.ops->to_dict(data.record).release();
    });
}

PyObject* str(PyObject* self) {
    return guarded([&] {
        const RecordData& data = data_of(self);
        return new_str(data.ops->text(data.record)).release();
    });
}

PyObject* repr(PyObject* self) {
    return guarded([&]() -> PyObject* {
        Ref type = Ref::steal(
            PyObject_GetAttrString(reinterpret_cast<PyObject*>(Py_TYPE(self)), "__name__"));
        if (!type) return nullptr;
        auto name = utf8_of(type.get());
        if (!name) return nullptr;
        const RecordData& data = data_of(self);
        return new_str(*name + "(" + data.ops->text(data.record) + ")").release();
    });
}

PyMethodDef record_methods[] = {
    {"to_dict", to_dict, METH_NOARGS, "to_dict($self)\n--\n\n"},
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

PyObject* RecordType::create(const TypeCell& cell) {
    const auto& type = static_cast<const RecordType&>(cell);
    // The getters' table lives as long as the class: for the process.
    auto* getset = new std::vector<PyGetSetDef>();
    getset->reserve(type.properties_.size() + 1);
    for (const PropertyDef& property : type.properties_) {
        getset->push_back(
            {property.name, read_property, nullptr, nullptr, const_cast<PropertyDef*>(&property)});
    }
    // The all-null entry ends the table, which is why the reserve counts one more than the
    // properties.
    getset->push_back({nullptr, nullptr, nullptr, nullptr, nullptr});
    return create_builtin_class(
        cell.name(), static_cast<int>(sizeof(Instance<RecordData>)),
        {
            {Py_tp_new, reinterpret_cast<void*>(refuse_new)},
            {Py_tp_dealloc, reinterpret_cast<void*>(dealloc_instance<RecordData>)},
            {Py_tp_methods, record_methods},
            {Py_tp_getset, getset->data()},
            {Py_tp_str, reinterpret_cast<void*>(str)},
            {Py_tp_repr, reinterpret_cast<void*>(repr)},
        });
}

Ref RecordType::wrap(RecordData data) {
    PyObject* type = get();
    // A null class leaves the error from making it pending, which the null Ref reports to the
    // caller.
    if (type == nullptr) return {};
    return make_instance(type, std::move(data));
}

}  // namespace tessivar_py::frame
