#pragma once
#include <string>
#include <utility>

#include <boost/asio/awaitable.hpp>

#include "tessivar_core/error.hpp"
#include "tessivar_core/http/response.hpp"

namespace tessivar_gamma::error {

// The error of every Gamma request: exactly one core error, shown with its text.
class GammaError {
  public:
    GammaError(tessivar_core::error::ApiError error) : error_(std::move(error)) {}

    // The error of a final non-2xx answer; reads the body.
    static boost::asio::awaitable<GammaError> from_response(tessivar_core::http::Response response);

    const tessivar_core::error::ApiError& api_error() const { return error_; }

    // The wrapped error's text, unchanged: the error mapping of the bindings reads it.
    std::string to_string() const { return error_.to_string(); }
    std::string debug_string() const { return error_.debug_string(); }

    friend bool operator==(const GammaError&, const GammaError&) = default;

  private:
    tessivar_core::error::ApiError error_;
};

}  // namespace tessivar_gamma::error
