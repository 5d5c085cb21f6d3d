#pragma once
#include <string_view>

namespace tessivar_core::http {

// The standard HTTP methods. Requests of the system use GET, POST, PUT and DELETE;
// the rest can still be held, compared and sent.
enum class Method { Get, Post, Put, Delete, Head, Options, Patch, Trace, Connect };

// The method's token on the wire: "GET", "POST", …
std::string_view to_string(Method method);

}  // namespace tessivar_core::http
