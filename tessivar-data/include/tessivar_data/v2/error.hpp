#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "tessivar_core/json/enum.hpp"
#include "tessivar_core/json/record.hpp"

namespace tessivar_data::v2::error {

// The machine-readable code of a Data API v2 error body. Any code text the
// exchange sends that is none of the first eight reads as `Unknown`.
enum class ErrorCode {
    InvalidRequest,
    Unauthorized,
    NotFound,
    MethodNotAllowed,
    RequestTimeout,
    RateLimited,
    DependencyUnavailable,
    Internal,
    Unknown,
};

// The wire name: "invalid_request", …, "unknown".
std::string_view to_string(ErrorCode code);

// A delay of whole seconds and nanoseconds; wide enough for any Retry-After
// below 2^64 seconds.
struct Duration {
    std::uint64_t seconds = 0;
    std::uint32_t nanoseconds = 0;  // 0 to 999999999

    // Whole seconds plus nanoseconds / 1e9, as Python's `retry_after` shows it.
    double as_seconds() const {
        return static_cast<double>(seconds) + static_cast<double>(nanoseconds) / 1'000'000'000.0;
    }

    friend bool operator==(const Duration&, const Duration&) = default;
};

// A Retry-After value read as seconds: surrounding white space trimmed, then a decimal
// number with an optional sign, point and exponent. None for any other text, for a
// negative, infinite or NaN number, and for 2^64 seconds or more. Rounded to the
// nearest nanosecond, ties to even.
std::optional<Duration> retry_after_seconds(std::string_view text);

// The JSON body of a v2 error answer.
struct Body {
    std::string error;
    ErrorCode code = ErrorCode::Unknown;
    bool retryable = false;
    std::string trace_id;
    std::optional<std::string> parameter;
};

// The Data API v2 error read from a non-2xx answer.
struct V2Error {
    std::uint16_t status = 0;
    ErrorCode code = ErrorCode::Unknown;
    std::string message;
    std::string trace_id;
    bool retryable = false;
    std::optional<std::string> parameter;
    std::optional<Duration> retry_after;

    // The error when the whole body is a v2 error body, else none; the status is kept
    // as given. An unusable Retry-After text leaves the delay empty and never decides
    // whether there is an error.
    static std::optional<V2Error> from_parts(std::uint16_t status,
                                             std::optional<std::string_view> retry_after,
                                             std::string_view body);

    friend bool operator==(const V2Error&, const V2Error&) = default;
};

}  // namespace tessivar_data::v2::error

namespace tessivar_core::json {

template <>
inline constexpr auto enum_wire<tessivar_data::v2::error::ErrorCode> = [] {
    using C = tessivar_data::v2::error::ErrorCode;
    return wire_names<C>({{C::InvalidRequest, "invalid_request"},
                          {C::Unauthorized, "unauthorized"},
                          {C::NotFound, "not_found"},
                          {C::MethodNotAllowed, "method_not_allowed"},
                          {C::RequestTimeout, "request_timeout"},
                          {C::RateLimited, "rate_limited"},
                          {C::DependencyUnavailable, "dependency_unavailable"},
                          {C::Internal, "internal"}},
                         C::Unknown, "unknown");
}();

// The fifth member came later, so an array form may stop after four.
// clang-format off
template <>
inline constexpr auto record_fields<tessivar_data::v2::error::Body> = [] {
    using R = tessivar_data::v2::error::Body;
    return fields("Body",
        field("error", &R::error),
        field("code", &R::code),
        field("retryable", &R::retryable),
        field("trace_id", &R::trace_id),
        field("parameter", &R::parameter, defaulted));
}();
// clang-format on

}  // namespace tessivar_core::json
