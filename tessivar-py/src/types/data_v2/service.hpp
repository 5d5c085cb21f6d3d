#pragma once

#include "frame/record.hpp"
#include "tessivar_data/v2/types/service.hpp"

// The class of the Data API v2 service status.
namespace tessivar_py::frame {
// clang-format off
template <>
inline constexpr auto record_class<tessivar_data::v2::types::service::ServiceStatus> = [] {
    using R = tessivar_data::v2::types::service::ServiceStatus;
    return properties("ServiceStatus",
        property("age_seconds", &R::age_seconds),
        property("computed_at", &R::computed_at),
        property("ingestion", &R::ingestion),
        property("serving", &R::serving));
}();
// clang-format on
}  // namespace tessivar_py::frame
