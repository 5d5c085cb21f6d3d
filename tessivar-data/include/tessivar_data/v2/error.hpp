#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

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

// The Data API v2 error read from a non-2xx answer.
struct V2Error {
    std::uint16_t status = 0;
    ErrorCode code = ErrorCode::Unknown;
    std::string message;
    std::string trace_id;
    bool retryable = false;
    std::optional<std::string> parameter;
    std::optional<Duration> retry_after;

    friend bool operator==(const V2Error&, const V2Error&) = default;
};

}  // namespace tessivar_data::v2::error
