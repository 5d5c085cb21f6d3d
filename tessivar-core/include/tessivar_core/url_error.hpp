#pragma once
#include <string_view>

namespace tessivar_core::url {

// Why a URL could not be parsed or resolved.
enum class UrlError {
    EmptyHost,
    IdnaError,
    InvalidPort,
    InvalidIpv4Address,
    InvalidIpv6Address,
    InvalidDomainCharacter,
    RelativeUrlWithoutBase,
    RelativeUrlWithCannotBeABaseBase,
    SetHostOnCannotBeABaseUrl,
    Overflow,
};

std::string_view to_string(UrlError error);

}  // namespace tessivar_core::url
