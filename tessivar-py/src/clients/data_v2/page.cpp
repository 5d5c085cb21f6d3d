/*
 * Defines the Python `v2.Page` type and the conversion that builds it from a PageValue. Each row
 * becomes a Python object once, during conversion, while the paging state stays a record value
 * that is converted again on every read. A Page cannot be constructed from Python, so instances
 * come only from ToPython<PageValue>::convert.
 */
#include "clients/data_v2/page.hpp"

#include <string>

#include "frame/guard.hpp"
#include "frame/text.hpp"

namespace tessivar_py::clients::data_v2 {
namespace {

using frame::Ref;

// What a `v2.Page` holds: its row objects, and its paging state, whose object is made
// anew on every read.
struct PageObject {
    // Filled once in convert and never changed afterwards, so data, len and repr all see the same
    // rows.
    std::vector<Ref> rows;
    // Kept as a record value rather than an object; the pagination getter converts it again each
    // time.
    frame::RecordValue pagination;
};

const PageObject& page_of(PyObject* self) {
    return frame::value_of<PageObject>(self);
}

PyObject* data(PyObject* self, void*) {
    return frame::guarded([&]() -> PyObject* {
        const auto& rows = page_of(self).rows;
        // A null from PyList_New leaves the list empty and returns null, with Python's error left
        // in place.
        Ref list = Ref::steal(PyList_New(static_cast<Py_ssize_t>(rows.size())));
        if (!list) return nullptr;
        for (std::size_t i = 0; i < rows.size(); ++i) {
            // PyList_SetItem steals a reference, so the borrowed reference is released to it. Each
            // read gives a new list holding the same row objects, not copies of them.
            PyList_SetItem(list.get(), static_cast<Py_ssize_t>(i),
                           Ref::borrow(rows[i].get()).release());
        }
        return list.release();
    });
}

PyObject* pagination(PyObject* self, void*) {
    // Each read makes a new pagination object, so two reads never return the same object.
    return frame::guarded([&] { return frame::to_python(page_of(self).pagination).release(); });
}

// Answers len() from the stored row count without building a list.
Py_ssize_t length(PyObject* self) {
    return static_cast<Py_ssize_t>(page_of(self).rows.size());
}

PyObject* repr(PyObject* self) {
    return frame::guarded([&] {
        const PageObject& page = page_of(self);
        const frame::RecordData& p = page.pagination.data;
        // The paging state is rendered through its record's ops->text, with no Python object made.
        return frame::new_str("Page(rows=" + std::to_string(page.rows.size()) +
                              ", pagination=" + p.ops->text(p.record) + ")")
            .release();
    });
}

PyGetSetDef page_getset[] = {
    {"data", data, nullptr, "The page's rows.", nullptr},
    {"pagination", pagination, nullptr, "Paging state; follow `next_cursor` until it is `None`.",
     nullptr},
    {nullptr, nullptr, nullptr, nullptr, nullptr},
};

// Because refuse_new fills tp_new, Python code cannot call Page() itself.
PyObject* create(const frame::TypeCell& cell) {
    return frame::create_builtin_class(
        cell.name(), static_cast<int>(sizeof(frame::Instance<PageObject>)),
        {
            {Py_tp_new, reinterpret_cast<void*>(frame::refuse_new)},
            {Py_tp_dealloc, reinterpret_cast<void*>(frame::dealloc_instance<PageObject>)},
            {Py_tp_doc,
             const_cast<char*>("One page of a paged route: its rows, already wrapped, and its "
                               "pagination.")},
            {Py_tp_getset, page_getset},
            {Py_sq_length, reinterpret_cast<void*>(length)},
            {Py_tp_repr, reinterpret_cast<void*>(repr)},
        });
}

}  // namespace

constinit frame::TypeCell page_class{"Page", create};

}  // namespace tessivar_py::clients::data_v2

namespace tessivar_py::frame {

Ref ToPython<clients::data_v2::PageValue>::convert(clients::data_v2::PageValue page) {
    PyObject* type = clients::data_v2::page_class.get();
    // When the type cannot be had, an empty Ref is returned and no rows are converted.
    if (type == nullptr) return {};
    clients::data_v2::PageObject object;
    object.rows.reserve(page.rows.size());
    for (RecordValue& row : page.rows) {
        Ref made = to_python(std::move(row));
        // The first row that fails returns at once, and the object is destroyed along with the
        // rows already made.
        if (!made) return {};
        object.rows.push_back(std::move(made));
    }
    object.pagination = std::move(page.pagination);
    // The pagination is moved in only after every row has been made.
    return make_instance(type, std::move(object));
}

}  // namespace tessivar_py::frame
