// SeriesData, one series with its events.
#pragma once

#include "frame/record.hpp"
#include "tessivar_gamma/types/series_data.hpp"

namespace tessivar_py::frame {
template <>
inline constexpr auto record_class<tessivar_gamma::types::SeriesData> =
    all_properties("SeriesData");
}  // namespace tessivar_py::frame
