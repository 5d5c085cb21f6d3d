#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include <boost/asio/awaitable.hpp>

#include "tessivar_core/cases.hpp"
#include "tessivar_core/http_error.hpp"
#include "tessivar_core/json/error.hpp"
#include "tessivar_core/url_error.hpp"

namespace tessivar_core::http {
class Response;
}

namespace tessivar_core::error {

// The one error of the HTTP core. The display texts reach Python, where the
// exception class is chosen from them, so they are part of the interface.
class ApiError : public Cases<ApiError> {
  public:
    struct Api {
        std::uint16_t status;
        std::string message;
        friend bool operator==(const Api&, const Api&) = default;
    };
    struct Authentication {
        std::string message;
        friend bool operator==(const Authentication&, const Authentication&) = default;
    };
    struct Validation {
        std::string message;
        friend bool operator==(const Validation&, const Validation&) = default;
    };
    struct RateLimit {
        std::string message;
        friend bool operator==(const RateLimit&, const RateLimit&) = default;
    };
    struct Timeout {
        friend bool operator==(const Timeout&, const Timeout&) = default;
    };
    using Network = http::HttpError;
    using Serialization = json::Error;
    using Url = url::UrlError;

    using Case = std::variant<Api, Authentication, Validation, RateLimit, Timeout, Network,
                              Serialization, Url>;

    template <class C>
    requires std::is_constructible_v<Case, C&&> ApiError(C&& c) : case_(std::forward<C>(c)) {}

    // The case for a non-2xx answer: the message is the body's "error" member, else its
    // "message" member, when that member is a JSON string; otherwise the whole body.
    static ApiError from_status_and_body(std::uint16_t status, std::string_view body);

    // The case for a non-2xx answer: reads its whole body as text (a body that cannot
    // be read counts as empty) and applies `from_status_and_body`.
    static boost::asio::awaitable<ApiError> from_response(http::Response response);

    const Case& value() const { return case_; }

    // "API error: 404 - not found", "Request timeout", …
    std::string to_string() const;
    // The case name and its payload, e.g. `Api { status: 404, message: "not found" }`.
    std::string debug_string() const;

    friend bool operator==(const ApiError&, const ApiError&) = default;

  private:
    Case case_;
};

}  // namespace tessivar_core::error
