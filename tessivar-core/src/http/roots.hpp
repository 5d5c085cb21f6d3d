#pragma once
#include <string_view>

#include <curl/curl.h>

namespace tessivar_core::http::detail {

// Hands curl's TLS context the built-in roots, read once per process into one shared
// certificate store: neither the system's store nor a per-connection copy of the
// bundle is involved.
CURLcode install_roots(CURL* easy, void* ssl_ctx, void* user) noexcept;

// Trusts one more PEM certificate, for tests that run their own TLS server.
void add_root_for_tests(std::string_view pem);

}  // namespace tessivar_core::http::detail
