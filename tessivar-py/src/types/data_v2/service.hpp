#pragma once

#include "frame/record.hpp"
#include "tessivar_data/v2/types/service.hpp"

// The class of the Data API v2 service status.
namespace tessivar_py::frame {
template <>
inline constexpr auto record_class<tessivar_data::v2::types::service::ServiceStatus> =
    all_properties("ServiceStatus");
}  // namespace tessivar_py::frame
