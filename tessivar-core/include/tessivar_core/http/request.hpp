#pragma once
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "tessivar_core/http/method.hpp"

namespace tessivar_core::http {

// One HTTP exchange to make: the transport sends it as it stands, adding only the
// default header "accept: */*" (unless `headers` names accept itself).
//
// Build it in a named variable, never as `send(HttpRequest{…})` inside a co_await
// (see the co_await note in tessivar_core/result.hpp).
struct HttpRequest {
    Method method = Method::Get;
    std::string url;
    // Sent after the default header, in this order.
    std::vector<std::pair<std::string, std::string>> headers;
    // Sent with a Content-Length; no Content-Type is added for it.
    std::optional<std::string> body;
};

}  // namespace tessivar_core::http
