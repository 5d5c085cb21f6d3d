/*
 * Builds market requests from the module's client. An id or slug goes through encode_segment
 * before it is placed into a path under "/markets". Every builder is given its own
 * client_.clone().
 */
#include "tessivar_gamma/api/markets.hpp"

#include "tessivar_core/url.hpp"

namespace tessivar_gamma::api::markets {

using tessivar_core::url::encode_segment;

GetMarket Markets::get(std::string_view id) const {
    return GetMarket(client_.clone(), "/markets/" + encode_segment(id));
}

GetMarket Markets::get_by_slug(std::string_view slug) const {
    return GetMarket(client_.clone(), "/markets/slug/" + encode_segment(slug));
}

// The result is a list of full Tag records for the market whose id is given.
Request<std::vector<types::Tag>> Markets::tags(std::string_view id) const {
    return {client_.clone(), "/markets/" + encode_segment(id) + "/tags"};
}

ListMarkets Markets::list() const {
    return ListMarkets(client_.clone());
}

}  // namespace tessivar_gamma::api::markets
