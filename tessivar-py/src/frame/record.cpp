#include "frame/record.hpp"

#include <optional>
#include <string>
#include <vector>

#include "frame/get_field.hpp"
#include "frame/guard.hpp"

namespace tessivar_py::frame {

namespace json = tessivar_core::json;

namespace {

// The keys one getter looks up, in order; worked out once, when the class is made.
struct Getter {
    std::string primary;
    std::optional<std::string> fallback;
};

const json::Value& record_of(PyObject* self) {
    return value_of<json::Value>(self);
}

PyObject* read_field(PyObject* self, void* closure) {
    return guarded([&]() -> PyObject* {
        const auto& getter = *static_cast<const Getter*>(closure);
        const json::Value& record = record_of(self);
        if (!record.is_object()) return Ref::borrow(Py_None).release();
        const json::Value* member = record.as_object().find(getter.primary);
        if (member == nullptr && getter.fallback)
            member = record.as_object().find(*getter.fallback);
        if (member == nullptr) return Ref::borrow(Py_None).release();
        return json_to_python(*member).release();
    });
}

PyObject* to_dict(PyObject* self, PyObject*) {
    return guarded([&] { return json_to_python(record_of(self)).release(); });
}

PyObject* str(PyObject* self) {
    return guarded([&] { return new_str(json::to_string(record_of(self))).release(); });
}

PyObject* repr(PyObject* self) {
    return guarded([&]() -> PyObject* {
        Ref type = Ref::steal(
            PyObject_GetAttrString(reinterpret_cast<PyObject*>(Py_TYPE(self)), "__name__"));
        if (!type) return nullptr;
        auto name = utf8_of(type.get());
        if (!name) return nullptr;
        return new_str(*name + "(" + json::to_string(record_of(self)) + ")").release();
    });
}

PyMethodDef record_methods[] = {
    {"to_dict", to_dict, METH_NOARGS, "to_dict($self)\n--\n\n"},
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

PyObject* RecordClass::create(const TypeCell& cell) {
    const auto& record = static_cast<const RecordClass&>(cell);
    // The getters' tables live as long as the class: for the process.
    auto* getters = new std::vector<Getter>();
    getters->reserve(record.fields_.size());
    auto* getset = new std::vector<PyGetSetDef>();
    for (const Field& field : record.fields_) {
        Getter getter;
        if (field.key != nullptr) {
            getter.primary = field.key;
        } else {
            auto camel = camel_case(field.name);
            if (!camel) return nullptr;
            getter.primary = std::move(*camel);
            if (getter.primary != field.name) getter.fallback = field.name;
        }
        getters->push_back(std::move(getter));
    }
    for (std::size_t i = 0; i < record.fields_.size(); ++i) {
        getset->push_back({record.fields_[i].name, read_field, nullptr, nullptr, &(*getters)[i]});
    }
    getset->push_back({nullptr, nullptr, nullptr, nullptr, nullptr});
    return create_builtin_class(
        cell.name(), static_cast<int>(sizeof(Instance<json::Value>)),
        {
            {Py_tp_new, reinterpret_cast<void*>(refuse_new)},
            {Py_tp_dealloc, reinterpret_cast<void*>(dealloc_instance<json::Value>)},
            {Py_tp_methods, record_methods},
            {Py_tp_getset, getset->data()},
            {Py_tp_str, reinterpret_cast<void*>(str)},
            {Py_tp_repr, reinterpret_cast<void*>(repr)},
        });
}

Ref RecordClass::wrap(json::Value value) {
    PyObject* type = get();
    if (type == nullptr) return {};
    return make_instance(type, std::move(value));
}

}  // namespace tessivar_py::frame
