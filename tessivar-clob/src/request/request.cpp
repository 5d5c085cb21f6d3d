/*
 * Sends one CLOB request through the core client's retry loop. The base URL and path are joined
 * once. For each attempt, prepare takes signer-limit permits when the request has a limit, checks
 * the method, and appends the query. It then serialises any non-GET body as JSON, signs, and
 * screens every header value. After each response, observe passes the headers back to the same
 * limiter.
 */
#include "tessivar_clob/request/request.hpp"

#include <algorithm>
#include <string_view>

#include "tessivar_core/http/request.hpp"
#include "tessivar_core/url.hpp"

namespace tessivar_clob::request {
namespace {

namespace core = tessivar_core;
using core::Unexpected;
using core::error::ApiError;
using core::http::Method;

// Any other method makes prepare fail with a validation error.
bool sendable(Method method) {
    return method == Method::Get || method == Method::Post || method == Method::Put ||
           method == Method::Delete;
}

// A header value may hold tabs and visible text only: a line break in a credential
// would otherwise end the header early and start one of the caller's choosing.
bool valid_header_value(std::string_view value) {
    // The cast to unsigned char keeps bytes above 0x7f, such as UTF-8 text, from reading as
    // negative and being rejected.
    return std::none_of(value.begin(), value.end(), [](char c) {
        const auto u = static_cast<unsigned char>(c);
        return (u < 0x20 && u != '\t') || u == 0x7f;
    });
}

}  // namespace

boost::asio::awaitable<core::Result<core::http::Response, ClobError>> send_raw(
    RequestParts request) {
    // Resolved once; every attempt starts again from this URL.
    auto url = request.client.base_url().join(request.path);
    // A failed join ends the call before any permit is taken or any attempt is made.
    if (!url) co_return Unexpected(ClobError(ApiError(url.error())));

    auto prepare =
        [&]() -> boost::asio::awaitable<core::Result<core::http::HttpRequest, ClobError>> {
        // Permits are taken inside prepare, so a retried request draws from the signer limiter
        // again.
        if (request.signer_limit) {
            auto taken = co_await request.signer_limit->limiter.acquire(
                request.signer_limit->operation, request.signer_limit->count);
            if (!taken) co_return Unexpected(ClobError(taken.error()));
        }
        if (!sendable(request.method)) {
            co_return Unexpected(ClobError(ApiError::Validation{"Unsupported HTTP method"}));
        }
        // Copied so each attempt appends the query to the clean joined URL; appending to url
        // itself would pile up the pairs on every retry.
        core::url::Url target = *url;
        target.append_query_pairs(request.query);
        core::http::HttpRequest outgoing{request.method, std::string(target.as_str()), {}, {}};
        // A GET carries no body; the signature covers exactly the body that goes out.
        const core::json::Value* body = nullptr;
        if (request.method != Method::Get && request.body) {
            body = &*request.body;
            outgoing.headers.emplace_back("content-type", "application/json");
            outgoing.body = core::json::to_string(*body);
        }
        // Signed over request.path, not the full URL, so the query string is outside the
        // signature.
        auto signed_ =
            add_auth_headers(outgoing.headers, request.auth, request.path,
                             core::http::to_string(request.method), body, request.chain_id);
        if (!signed_) co_return Unexpected(std::move(signed_.error()));
        // Checked after signing so the credential headers just added are screened too.
        for (const auto& header : outgoing.headers) {
            if (!valid_header_value(header.second)) {
                co_return Unexpected(ClobError(ApiError(core::http::HttpError{
                    core::http::HttpError::Kind::Builder, std::move(outgoing.url)})));
            }
        }
        co_return outgoing;
    };
    auto observe = [&](const core::http::Response& answer) {
        if (request.signer_limit) request.signer_limit->limiter.observe(answer.headers());
    };
    co_return co_await core::request::run_attempts<ClobError>(request.client, request.path,
                                                              request.method, prepare, observe);
}

}  // namespace tessivar_clob::request
