#include "tessivar_core/error.hpp"
#include "tessivar_core/http/response.hpp"
#include "tessivar_core/json/read.hpp"

namespace tessivar_core::error {

ApiError ApiError::from_status_and_body(std::uint16_t status, std::string_view body) {
    // Only a string member carries the message; "error" wins over "message" even
    // when it is not a string, and then the whole body stands in.
    std::string message(body);
    if (auto document = json::parse(body); document && document->is_object()) {
        const auto& object = document->as_object();
        const json::Value* member = object.find("error");
        if (member == nullptr) member = object.find("message");
        if (member != nullptr && member->is_string()) message = member->as_string();
    }
    switch (status) {
        case 400:
            return Validation{std::move(message)};
        case 401:
        case 403:
            return Authentication{std::move(message)};
        case 408:
            return Timeout{};
        case 429:
            return RateLimit{std::move(message)};
        default:
            return Api{status, std::move(message)};
    }
}

boost::asio::awaitable<ApiError> ApiError::from_response(http::Response response) {
    const auto status = response.status();
    auto body = co_await std::move(response).text();
    co_return from_status_and_body(status, body ? *body : std::string());
}

}  // namespace tessivar_core::error
