// SeriesData, one series with its events.
#include "types/gamma/records.hpp"

namespace tessivar_py::types::gamma {

using frame::Field;

namespace {

// Every entry has one string, so no key here is named outright. series.hpp registers SeriesData
// with all_properties.
constexpr Field series_data_fields[] = {
    {"id"},     {"slug"},      {"title"},  {"description"}, {"image"},
    {"icon"},   {"active"},    {"closed"}, {"archived"},    {"tags"},
    {"volume"}, {"liquidity"}, {"events"}, {"competitive"},
};

}  // namespace

constinit frame::RecordClass series_data{"SeriesData", series_data_fields};

}  // namespace tessivar_py::types::gamma
