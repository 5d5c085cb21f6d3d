#pragma once
#include <optional>
#include <string>

namespace tessivar_core::http {

// A failure of the HTTP client itself, as opposed to an answer with a failing status.
struct HttpError {
    enum class Kind {
        Builder,   // building the client failed
        Request,   // sending, connecting, TLS, time limits
        Body,      // reading the answer's body failed
        Redirect,  // too many redirects, or a redirect that cannot be followed
    };
    Kind kind = Kind::Request;
    std::optional<std::string> url;  // the full request URL, when the failure belongs to a request

    // "error sending request for url (https://…)" and the like, the URL without its
    // password.
    std::string to_string() const;

    friend bool operator==(const HttpError&, const HttpError&) = default;
};

}  // namespace tessivar_core::http
