#pragma once
#include <span>

#include "frame/convert.hpp"
#include "frame/ref.hpp"
#include "frame/type.hpp"
#include "tessivar_core/json/value.hpp"

namespace tessivar_py::frame {

// One read-only attribute of a record class. Its value is looked up under the
// camelCase form of `name`, then under `name` itself; a field whose JSON key
// follows no rule names that one `key` instead.
struct Field {
    const char* name;
    const char* key = nullptr;
};

// A record class: a Python class whose objects hold one immutable JSON value,
// the decoded record written back by its writer. Its members are `to_dict`, one
// getter per field (a single C function serves them all, the closure carrying
// the keys), `__str__` (compact JSON) and `__repr__` ("Name({json})"); Python
// cannot call the class. One table per record:
//
//     constexpr Field tag_fields[] = {{"id"}, {"label"}, {"slug"}};
//     constinit RecordClass tag{"Tag", tag_fields};
class RecordClass : public TypeCell {
  public:
    constexpr RecordClass(const char* name, std::span<const Field> fields)
        : TypeCell(name, &create, this), fields_(fields) {}

    std::span<const Field> fields() const { return fields_; }

    // A new object of the class holding `value`. Lock held; null Ref on failure.
    Ref wrap(tessivar_core::json::Value value);

  private:
    static PyObject* create(const TypeCell& cell);

    std::span<const Field> fields_;
};

// A decoded record on its way to Python: made by a request body without the
// lock, turned into an object of its class when the result is delivered.
struct RecordValue {
    RecordClass* cls;
    tessivar_core::json::Value value;
};

template <>
struct ToPython<RecordValue> {
    static Ref convert(RecordValue record) { return record.cls->wrap(std::move(record.value)); }
};

}  // namespace tessivar_py::frame
