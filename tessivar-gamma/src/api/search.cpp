#include "tessivar_gamma/api/search.hpp"

namespace tessivar_gamma::api::search {

boost::asio::awaitable<Result<SearchResponse, error::GammaError>> PublicSearch::send() && {
    return std::move(request_).send();
}

PublicSearch Search::public_search(std::string_view query) const {
    return PublicSearch(client_.clone(), query);
}

}  // namespace tessivar_gamma::api::search
