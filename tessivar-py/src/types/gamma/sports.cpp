// SportMetadata and Team.
#include "types/gamma/records.hpp"

namespace tessivar_py::types::gamma {

using frame::Field;

namespace {

// "createdAt" has no property; it shows only in the dict and the JSON text.
constexpr Field sport_metadata_fields[] = {
    {"id"}, {"sport"}, {"image"}, {"resolution"}, {"ordering"}, {"tags"}, {"series"},
};

constexpr Field team_fields[] = {
    {"id"},           {"name"},  {"league"},     {"record"},     {"logo"},
    {"abbreviation"}, {"alias"}, {"created_at"}, {"updated_at"},
};

}  // namespace

constinit frame::RecordClass sport_metadata{"SportMetadata", sport_metadata_fields};
constinit frame::RecordClass team{"Team", team_fields};

}  // namespace tessivar_py::types::gamma
