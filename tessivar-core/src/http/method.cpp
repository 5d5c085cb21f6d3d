/*
 * Maps each request method to the token sent on the wire.
 */
#include "tessivar_core/http/method.hpp"

namespace tessivar_core::http {

std::string_view to_string(Method method) {
    switch (method) {
        case Method::Get:
            return "GET";
        case Method::Post:
            return "POST";
        case Method::Put:
            return "PUT";
        case Method::Delete:
            return "DELETE";
        case Method::Head:
            return "HEAD";
        case Method::Options:
            return "OPTIONS";
        case Method::Patch:
            return "PATCH";
        case Method::Trace:
            return "TRACE";
        case Method::Connect:
            return "CONNECT";
    }
    // Reached only by a value outside the listed enumerators, such as an integer cast to Method;
    // it falls back to GET.
    return "GET";
}

}  // namespace tessivar_core::http
