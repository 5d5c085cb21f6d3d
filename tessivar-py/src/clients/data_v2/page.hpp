#pragma once
#include <utility>
#include <vector>

#include "frame/convert.hpp"
#include "frame/record.hpp"
#include "frame/type.hpp"
#include "tessivar_data/v2/envelope.hpp"
#include "types/data_v2/records.hpp"

// `v2.Page`: one page of a paged route, its rows already record objects, and its
// paging state.
namespace tessivar_py::clients::data_v2 {

// A decoded page on its way to Python: each row and the paging state as the record
// values of their classes, made without the interpreter lock. The Python objects are
// made only when the page is delivered, all rows under one hold of the lock.
struct PageValue {
    std::vector<frame::RecordValue> rows;
    frame::RecordValue pagination;
};

// The page of any row type with a record class; the rows share one block.
template <class Row>
PageValue page_value(tessivar_data::v2::envelope::Page<Row> page) {
    return {frame::to_python_records(std::move(page.data)),
            frame::to_python_records(std::move(page.pagination))};
}

extern frame::TypeCell page_class;  // Page

}  // namespace tessivar_py::clients::data_v2

namespace tessivar_py::frame {

// A new `v2.Page`: one object per row in page order; the first row that cannot be
// made fails the whole page, and no partial page is given.
template <>
struct ToPython<clients::data_v2::PageValue> {
    static Ref convert(clients::data_v2::PageValue page);
};

}  // namespace tessivar_py::frame
