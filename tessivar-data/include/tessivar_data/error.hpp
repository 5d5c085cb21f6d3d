#pragma once
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include <boost/asio/awaitable.hpp>

#include "tessivar_core/cases.hpp"
#include "tessivar_core/error.hpp"
#include "tessivar_core/http/response.hpp"
#include "tessivar_data/v2/error.hpp"

namespace tessivar_data::error {

// The one error of every Data API operation, v1 and v2 alike.
class DataApiError : public tessivar_core::Cases<DataApiError> {
  public:
    // A failure of the HTTP core, or a non-2xx answer without a v2 error body.
    using Api = tessivar_core::error::ApiError;
    // A non-2xx answer carrying the Data API v2 error body.
    using V2 = v2::error::V2Error;
    // The v2 page walk met a server that answered with the cursor it was sent.
    struct Pagination {
        std::string message;
        friend bool operator==(const Pagination&, const Pagination&) = default;
    };

    using Case = std::variant<Api, V2, Pagination>;

    template <class C>
    requires std::is_constructible_v<Case, C&&> DataApiError(C&& c) : case_(std::forward<C>(c)) {}

    // The error of a final non-2xx answer. Reads the whole body (an unreadable one counts
    // as empty): a v2 error body, with the answer's Retry-After delay, gives `V2`;
    // anything else the core error made of the status and the body. Never fails.
    static boost::asio::awaitable<DataApiError> from_response(
        tessivar_core::http::Response response);

    const Case& value() const { return case_; }
    Case& value() { return case_; }

    // The core error's own text, "Data API {status} {code}: {message} (trace_id {trace_id})",
    // or "Pagination error: {message}".
    std::string to_string() const;

    friend bool operator==(const DataApiError&, const DataApiError&) = default;

  private:
    Case case_;
};

}  // namespace tessivar_data::error
