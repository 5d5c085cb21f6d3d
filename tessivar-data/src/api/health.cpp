#include "tessivar_data/api/health.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "tessivar_core/http/request.hpp"

namespace tessivar_data::api::health {
namespace {

using error::DataApiError;
using tessivar_core::Unexpected;
using tessivar_core::error::ApiError;

// Takes the client by value, so the probe owns everything it touches however long the
// route set that started it lives.
boost::asio::awaitable<tessivar_core::Result<std::chrono::nanoseconds, DataApiError>> probe(
    tessivar_core::client::HttpClient client) {
    // Held until the outcome is known, whichever way the probe ends.
    auto permit = co_await client.acquire_concurrency();
    co_await client.acquire_rate_limit("/", std::nullopt);

    const auto start = std::chrono::steady_clock::now();
    // Named rather than built inside the co_await: g++ 12 can destroy a temporary made
    // in a co_await operand twice.
    tessivar_core::http::HttpRequest request{
        tessivar_core::http::Method::Get, std::string(client.base_url().as_str()), {}, {}};
    auto sent = co_await client.http().send(std::move(request));
    const auto end = std::chrono::steady_clock::now();
    if (!sent) co_return Unexpected(DataApiError(ApiError(std::move(sent.error()))));

    if (!sent->is_success()) {
        DataApiError failure = co_await DataApiError::from_response(std::move(*sent));
        co_return Unexpected(std::move(failure));
    }
    // The body is of no interest: dropping the answer abandons it unread.
    co_return std::max(std::chrono::nanoseconds(end - start), std::chrono::nanoseconds::zero());
}

}  // namespace

boost::asio::awaitable<tessivar_core::Result<std::chrono::nanoseconds, error::DataApiError>>
Health::ping() const {
    return probe(client_.clone());
}

}  // namespace tessivar_data::api::health
