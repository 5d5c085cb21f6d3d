/*
 * Starts sports requests on client clones: the sport list, the market types as an untyped JSON
 * value, and the team list.
 */
#include "tessivar_gamma/api/sports.hpp"

namespace tessivar_gamma::api::sports {

Request<std::vector<types::SportMetadata>> Sports::list() const {
    return {client_.clone(), "/sports"};
}

Request<tessivar_core::json::Value> Sports::market_types() const {
    return {client_.clone(), "/sports/market-types"};
}

ListTeams Sports::list_teams() const {
    return ListTeams(client_.clone());
}

}  // namespace tessivar_gamma::api::sports
