/*
 * Builds user-scoped Data API queries: a list of activity kinds becomes one joined type parameter,
 * and /traded is asked for the stored user.
 */
#include "tessivar_data/api/users.hpp"

#include <optional>

namespace tessivar_data::api::users {

ListActivity& ListActivity::activity_type(std::span<const types::ActivityType> v) {
    std::vector<std::string_view> texts;
    texts.reserve(v.size());
    for (const types::ActivityType kind : v) {
        // Kinds without a query value, such as Unknown, are dropped, so a span of only Unknown
        // kinds gives an empty list.
        if (const auto text = types::query_value(kind)) texts.push_back(*text);
    }
    return append_joined("type", texts);
}

boost::asio::awaitable<Result<UserTraded, error::DataApiError>> UserApi::traded() const {
    Request<UserTraded> request(client_.clone(), "/traded");
    request.query("user", user_);
    return std::move(request).send();
}

}  // namespace tessivar_data::api::users
