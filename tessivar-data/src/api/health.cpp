#include "tessivar_data/api/health.hpp"

#include <string>

#include "tessivar_core/request.hpp"

namespace tessivar_data::api::health {

boost::asio::awaitable<tessivar_core::Result<std::chrono::nanoseconds, error::DataApiError>>
Health::ping() const {
    // The probe owns its clone of the client however long the route set that started it
    // lives.
    std::string url(client_.base_url().as_str());
    return tessivar_core::request::probe<error::DataApiError>(client_.clone(), std::move(url), "/");
}

}  // namespace tessivar_data::api::health
