#include "tessivar_gamma/api/health.hpp"

#include <string>

#include "tessivar_core/request.hpp"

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
    co_return co_await tessivar_core::request::probe<error::GammaError>(
        std::move(client), std::string(url->as_str()), kPath);
}

}  // namespace

boost::asio::awaitable<tessivar_core::Result<std::chrono::nanoseconds, error::GammaError>>
Health::ping() const {
    return probe(client_.clone());
}

}  // namespace tessivar_gamma::api::health
