#include "tessivar_clob/api/health.hpp"

#include <algorithm>
#include <string>

#include "tessivar_core/http/request.hpp"

namespace tessivar_clob::api::health {
namespace {

namespace core = tessivar_core;
using Steady = std::chrono::steady_clock;

boost::asio::awaitable<core::Result<std::chrono::nanoseconds, ClobError>> ping_on(
    core::client::HttpClient client) {
    const Steady::time_point start = Steady::now();
    core::http::HttpRequest probe{
        core::http::Method::Get, std::string(client.base_url().as_str()), {}, {}};
    auto answer = co_await client.http().send(std::move(probe));
    const Steady::time_point head = Steady::now();
    if (!answer) {
        co_return core::Unexpected(ClobError(core::error::ApiError(std::move(answer.error()))));
    }
    if (!answer->is_success())
        co_return core::Unexpected(co_await ClobError::from_response(std::move(*answer)));
    // The answer goes unread: only the time to its head counts.
    co_return std::max(std::chrono::nanoseconds::zero(),
                       std::chrono::duration_cast<std::chrono::nanoseconds>(head - start));
}

}  // namespace

request::Request<ServerTimeResponse> Health::server_time() const {
    return request::Request<ServerTimeResponse>(client_.clone(), "/time", core::http::Method::Get,
                                                chain_id_);
}

boost::asio::awaitable<core::Result<std::chrono::nanoseconds, ClobError>> Health::ping() const {
    return ping_on(client_.clone());
}

}  // namespace tessivar_clob::api::health
