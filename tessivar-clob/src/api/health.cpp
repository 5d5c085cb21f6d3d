/*
 * Builds health requests: server_time is a normal GET of /time with the chain id, and ping probes
 * the base URL and yields a duration.
 */
#include "tessivar_clob/api/health.hpp"

#include <string>

#include "tessivar_core/request.hpp"

namespace tessivar_clob::api::health {
namespace core = tessivar_core;

request::Request<ServerTimeResponse> Health::server_time() const {
    // The request gets its own clone of the client, so this object stays usable.
    return request::Request<ServerTimeResponse>(client_.clone(), "/time", core::http::Method::Get,
                                                chain_id_);
}

boost::asio::awaitable<core::Result<std::chrono::nanoseconds, ClobError>> Health::ping() const {
    // Bare: no permit and no rate-limit slot.
    std::string url(client_.base_url().as_str());
    return core::request::probe<ClobError>(client_.clone(), std::move(url), std::nullopt);
}

}  // namespace tessivar_clob::api::health
