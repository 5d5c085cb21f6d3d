// Event and SeriesInfo, the series summary inside an event.
#include "types/gamma/records.hpp"

namespace tessivar_py::types::gamma {

using frame::Field;

namespace {

// Three volume attributes give their keys outright, with no underscore before the digits:
// volume_24hr reads volume24hr. Every other entry gives only its name.
constexpr Field event_fields[] = {
    {"id"},
    {"ticker"},
    {"slug"},
    {"title"},
    {"subtitle"},
    {"description"},
    {"start_date"},
    {"end_date"},
    {"image"},
    {"icon"},
    {"active"},
    {"closed"},
    {"archived"},
    {"featured"},
    {"restricted"},
    {"liquidity"},
    {"open_interest"},
    {"volume_24hr", "volume24hr"},
    {"volume_1wk", "volume1wk"},
    {"volume_1mo", "volume1mo"},
    {"markets"},
    {"tags"},
    {"series"},
    {"neg_risk"},
    {"neg_risk_market_id"},
    {"created_at"},
    {"updated_at"},
    {"category"},
    {"comments_enabled"},
    {"competitive"},
};

// SeriesInfo's volume_24hr is keyed the same way as Event's, reading volume24hr.
constexpr Field series_info_fields[] = {
    {"id"},
    {"slug"},
    {"title"},
    {"ticker"},
    {"series_type"},
    {"recurrence"},
    {"image"},
    {"icon"},
    {"active"},
    {"closed"},
    {"archived"},
    {"volume_24hr", "volume24hr"},
    {"comment_count"},
};

}  // namespace

// constinit globals, so any value that keeps a pointer to these classes holds a valid pointer for
// the life of the program.
constinit frame::RecordClass event{"Event", event_fields};
constinit frame::RecordClass series_info{"SeriesInfo", series_info_fields};

}  // namespace tessivar_py::types::gamma
