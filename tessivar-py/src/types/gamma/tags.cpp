// Tag, RelatedTag and CountResponse.
#include "types/gamma/records.hpp"

namespace tessivar_py::types::gamma {

using frame::Field;

namespace {

// The same eight names, in order, as the Tag properties in tags.hpp.
constexpr Field tag_fields[] = {
    {"id"},         {"slug"},        {"label"},      {"force_show"},
    {"force_hide"}, {"is_carousel"}, {"created_at"}, {"updated_at"},
};

// tag_id and related_tag_id take the keys "tagID" and "relatedTagID" outright, matching their
// exact_key properties in tags.hpp.
constexpr Field related_tag_fields[] = {
    {"id"},
    {"tag_id", "tagID"},
    {"related_tag_id", "relatedTagID"},
    {"rank"},
};

constexpr Field count_response_fields[] = {{"count"}};

}  // namespace

constinit frame::RecordClass tag{"Tag", tag_fields};
constinit frame::RecordClass related_tag{"RelatedTag", related_tag_fields};
constinit frame::RecordClass count_response{"CountResponse", count_response_fields};

}  // namespace tessivar_py::types::gamma
