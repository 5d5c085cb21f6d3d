/*
 * Starts a public search request for a query on a client clone.
 */
#include "tessivar_gamma/api/search.hpp"

namespace tessivar_gamma::api::search {

PublicSearch Search::public_search(std::string_view query) const {
    return PublicSearch(client_.clone(), query);
}

}  // namespace tessivar_gamma::api::search
