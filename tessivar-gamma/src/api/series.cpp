/*
 * Starts series requests on client clones: one series by its id, encoded as a single path segment,
 * or the whole list.
 */
#include "tessivar_gamma/api/series.hpp"

#include "tessivar_core/url.hpp"

namespace tessivar_gamma::api::series {

GetSeries Series::get(std::string_view id) const {
    return GetSeries(client_.clone(), "/series/" + tessivar_core::url::encode_segment(id));
}

ListSeries Series::list() const {
    return ListSeries(client_.clone());
}

}  // namespace tessivar_gamma::api::series
