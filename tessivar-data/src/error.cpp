/*
 * Turns a failed HTTP response into a DataApiError and renders each error case as text. The
 * response is first read as a v2 error body; if that fails, it becomes the core error built from
 * its status and body.
 */
#include "tessivar_data/error.hpp"

#include <optional>

#include "tessivar_core/client.hpp"

namespace tessivar_data::error {

boost::asio::awaitable<DataApiError> DataApiError::from_response(
    tessivar_core::http::Response response) {
    const std::uint16_t status = response.status();
    // Read before the body, since text() takes the response by move.
    const std::optional<std::string> retry_after =
        tessivar_core::client::retry_after_header(response);
    auto read = co_await std::move(response).text();
    // An unreadable body counts as empty, so the status still yields an error.
    const std::string body = read ? std::move(*read) : std::string();
    if (auto v2 = V2::from_parts(status, retry_after, body)) co_return DataApiError(std::move(*v2));
    co_return DataApiError(Api::from_status_and_body(status, body));
}

std::string DataApiError::to_string() const {
    if (const auto* api = std::get_if<Api>(&case_)) return api->to_string();
    if (const auto* v2 = std::get_if<V2>(&case_)) {
        return "Data API " + std::to_string(v2->status) + " " +
               std::string(v2::error::to_string(v2->code)) + ": " + v2->message + " (trace_id " +
               v2->trace_id + ")";
    }
    // Only the Pagination case is left here.
    return "Pagination error: " + std::get<Pagination>(case_).message;
}

}  // namespace tessivar_data::error
