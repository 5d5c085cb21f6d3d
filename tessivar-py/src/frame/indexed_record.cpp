#include "frame/indexed_record.hpp"

#include <stdexcept>

namespace tessivar_py::frame::detail {

void kept_record_unreadable() {
    // The text was read whole before the object was made: reading it again cannot fail.
    throw std::logic_error("a kept record no longer reads");
}

}  // namespace tessivar_py::frame::detail
