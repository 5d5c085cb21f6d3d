#include "tessivar_gamma/api/health.hpp"

#include <algorithm>
#include <string>
#include <utility>

#include "tessivar_core/http/request.hpp"

namespace tessivar_gamma::api::health {

using tessivar_core::Unexpected;
using tessivar_core::error::ApiError;

namespace {

constexpr const char* kPath = "/status";

// Takes the client by value, so the probe owns everything it touches however long the
// namespace value that started it lives.
boost::asio::awaitable<tessivar_core::Result<std::chrono::nanoseconds, error::GammaError>> probe(
    tessivar_core::client::HttpClient client) {
    auto url = client.base_url().join(kPath);
    if (!url) co_return Unexpected(error::GammaError(ApiError(url.error())));

    // Held until the outcome is known, whichever way the probe ends.
    auto permit = co_await client.acquire_concurrency();
    co_await client.acquire_rate_limit(kPath, std::nullopt);

    // The measured time includes building the request, as well as the exchange.
    const auto start = std::chrono::steady_clock::now();
    // Named: see the co_await note in tessivar_core/result.hpp.
    tessivar_core::http::HttpRequest request{
        tessivar_core::http::Method::Get, std::string(url->as_str()), {}, {}};
    auto sent = co_await client.http().send(std::move(request));
    const auto end = std::chrono::steady_clock::now();
    if (!sent) co_return Unexpected(error::GammaError(ApiError(std::move(sent.error()))));

    if (!sent->is_success()) {
        error::GammaError failure = co_await error::GammaError::from_response(std::move(*sent));
        co_return Unexpected(std::move(failure));
    }
    // The body is of no interest: dropping the answer abandons it unread.
    co_return std::max(std::chrono::nanoseconds(end - start), std::chrono::nanoseconds::zero());
}

}  // namespace

boost::asio::awaitable<tessivar_core::Result<std::chrono::nanoseconds, error::GammaError>>
Health::ping() const {
    return probe(client_.clone());
}

}  // namespace tessivar_gamma::api::health
