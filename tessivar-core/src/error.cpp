/*
 * Turns error values into text: a JSON parse error, an HTTP transport error, a URL parse error,
 * and the API error that wraps these. ApiError visits its variant twice, once for a readable
 * message and once for a debug form, and its Network, Serialization and Url cases reuse the other
 * renderers, so their wording carries into both forms.
 */
#include "tessivar_core/error.hpp"

#include "tessivar_core/debug.hpp"
#include "tessivar_core/overload.hpp"
#include "tessivar_core/url.hpp"

namespace tessivar_core {
namespace {

using debug::quoted;

}  // namespace

std::string json::Error::to_string() const {
    if (line == 0) return message;
    return message + " at line " + std::to_string(line) + " column " + std::to_string(column);
}

std::string http::HttpError::to_string() const {
    std::string_view what;
    switch (kind) {
        case Kind::Builder:
            what = "builder error";
            break;
        case Kind::Request:
            what = "error sending request";
            break;
        case Kind::Body:
            what = "request or response body error";
            break;
        case Kind::Redirect:
            what = "error following redirect";
            break;
    }
    // Without a URL only the kind is given; with one, the URL passes through url::redacted before
    // it reaches the text.
    if (!url) return std::string(what);
    return std::string(what) + " for url (" + url::redacted(*url) + ")";
}

std::string_view url::to_string(UrlError error) {
    switch (error) {
        case UrlError::EmptyHost:
            return "empty host";
        case UrlError::IdnaError:
            return "invalid international domain name";
        case UrlError::InvalidPort:
            return "invalid port number";
        case UrlError::InvalidIpv4Address:
            return "invalid IPv4 address";
        case UrlError::InvalidIpv6Address:
            return "invalid IPv6 address";
        case UrlError::InvalidDomainCharacter:
            return "invalid domain character";
        case UrlError::RelativeUrlWithoutBase:
            return "relative URL without a base";
        case UrlError::RelativeUrlWithCannotBeABaseBase:
            return "relative URL with a cannot-be-a-base base";
        case UrlError::SetHostOnCannotBeABaseUrl:
            return "a cannot-be-a-base URL doesn\u2019t have a host to set";
        case UrlError::Overflow:
            return "URLs more than 4 GB are not supported";
    }
    // An enumerator value outside the listed cases falls out of the switch and gets this generic
    // text.
    return "invalid URL";
}

namespace error {

std::string ApiError::to_string() const {
    return std::visit(
        Overload{
            [](const Api& e) {
                // A status of 404 with message "not found" reads "API error: 404 - not found".
                return "API error: " + std::to_string(e.status) + " - " + e.message;
            },
            [](const Authentication& e) { return "Authentication failed: " + e.message; },
            [](const Validation& e) { return "Validation error: " + e.message; },
            [](const RateLimit& e) { return "Rate limit exceeded: " + e.message; },
            [](const Timeout&) { return std::string("Request timeout"); },
            [](const Network& e) { return "Network error: " + e.to_string(); },
            [](const Serialization& e) { return "Serialization error: " + e.to_string(); },
            [](const Url& e) { return "URL error: " + std::string(url::to_string(e)); },
        },
        case_);
}

std::string ApiError::debug_string() const {
    return std::visit(
        Overload{
            [](const Api& e) {
                // Unlike to_string, each message here goes through quoted and each case is shown
                // by its variant name, with Timeout as a bare name since it has no payload.
                return "Api { status: " + std::to_string(e.status) +
                       ", message: " + quoted(e.message) + " }";
            },
            [](const Authentication& e) { return "Authentication(" + quoted(e.message) + ")"; },
            [](const Validation& e) { return "Validation(" + quoted(e.message) + ")"; },
            [](const RateLimit& e) { return "RateLimit(" + quoted(e.message) + ")"; },
            [](const Timeout&) { return std::string("Timeout"); },
            [](const Network& e) { return "Network(" + quoted(e.to_string()) + ")"; },
            [](const Serialization& e) { return "Serialization(" + quoted(e.to_string()) + ")"; },
            [](const Url& e) { return "Url(" + quoted(url::to_string(e)) + ")"; },
        },
        case_);
}

}  // namespace error
}  // namespace tessivar_core
