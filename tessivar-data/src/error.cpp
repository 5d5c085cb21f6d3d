#include "tessivar_data/error.hpp"

namespace tessivar_data {

std::string_view v2::error::to_string(ErrorCode code) {
    switch (code) {
        case ErrorCode::InvalidRequest:
            return "invalid_request";
        case ErrorCode::Unauthorized:
            return "unauthorized";
        case ErrorCode::NotFound:
            return "not_found";
        case ErrorCode::MethodNotAllowed:
            return "method_not_allowed";
        case ErrorCode::RequestTimeout:
            return "request_timeout";
        case ErrorCode::RateLimited:
            return "rate_limited";
        case ErrorCode::DependencyUnavailable:
            return "dependency_unavailable";
        case ErrorCode::Internal:
            return "internal";
        case ErrorCode::Unknown:
            return "unknown";
    }
    return "unknown";
}

boost::asio::awaitable<error::DataApiError> error::DataApiError::from_response(
    tessivar_core::http::Response response) {
    co_return DataApiError(
        co_await tessivar_core::error::ApiError::from_response(std::move(response)));
}

std::string error::DataApiError::to_string() const {
    if (const auto* api = std::get_if<Api>(&case_)) return api->to_string();
    if (const auto* v2 = std::get_if<V2>(&case_)) {
        return "Data API " + std::to_string(v2->status) + " " +
               std::string(v2::error::to_string(v2->code)) + ": " + v2->message + " (trace_id " +
               v2->trace_id + ")";
    }
    return "Pagination error: " + std::get<Pagination>(case_).message;
}

}  // namespace tessivar_data
