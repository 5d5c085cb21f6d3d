#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include <boost/asio/awaitable.hpp>

#include "tessivar_clob/error.hpp"
#include "tessivar_clob/request/auth.hpp"
#include "tessivar_core/client.hpp"
#include "tessivar_core/http/method.hpp"
#include "tessivar_core/http/response.hpp"
#include "tessivar_core/json/value.hpp"
#include "tessivar_core/request.hpp"
#include "tessivar_core/result.hpp"
#include "tessivar_core/signer_limit.hpp"

namespace tessivar_clob::request {

// A trading request's place in the account's trading limits: the limiter to wait on
// before each attempt and to tell the answer's rate-limit headers, the kind of
// operation (which bucket it draws on) and its count (what a batch costs).
struct SignerSlot {
    tessivar_core::signer_limit::SignerLimiter limiter;
    tessivar_core::signer_limit::TradingOperation operation;
    std::uint32_t count = 1;
};

// Everything one CLOB exchange needs, whatever its answer decodes into.
struct RequestParts {
    RequestParts(tessivar_core::client::HttpClient client_, std::string path_,
                 tessivar_core::http::Method method_, std::uint64_t chain_id_)
        : client(std::move(client_)),
          path(std::move(path_)),
          method(method_),
          chain_id(chain_id_) {}

    tessivar_core::client::HttpClient client;
    // Resolved against the client's base URL; the rate limiter and the signatures see
    // this path itself, without the query.
    std::string path;
    // GET, POST, PUT and DELETE go out; any other method is refused.
    tessivar_core::http::Method method;
    // Appended to the URL in this order, form-encoded; keys may repeat.
    tessivar_core::request::QueryPairs query;
    // Sent as compact JSON by POST, PUT and DELETE; a GET never carries it.
    std::optional<tessivar_core::json::Value> body;
    AuthMode auth;
    std::optional<SignerSlot> signer_limit;
    // The chain a wallet signature is made for.
    std::uint64_t chain_id;
};

// The transport half of every send: the attempt loop over the client's permits, rate
// limits, the trading limit, method and body, authentication, Retry-After, the pause
// after a 429 and the retry rule. Gives the 2xx answer with its body unread.
boost::asio::awaitable<tessivar_core::Result<tessivar_core::http::Response, ClobError>> send_raw(
    RequestParts request);

// One CLOB request whose 2xx body decodes into `T`. Used once: `send` consumes it.
template <class T>
struct Request : RequestParts {
    using RequestParts::RequestParts;
    using Response = T;

    // Sends the request and decodes the 2xx answer as the core does for every API.
    boost::asio::awaitable<tessivar_core::Result<T, ClobError>> send() && {
        return run(std::move(*this));
    }

    boost::asio::awaitable<tessivar_core::Result<tessivar_core::http::Response, ClobError>>
    send_raw() && {
        return request::send_raw(std::move(*this));
    }

  private:
    static boost::asio::awaitable<tessivar_core::Result<T, ClobError>> run(RequestParts parts) {
        auto answer = co_await request::send_raw(std::move(parts));
        if (!answer) co_return tessivar_core::Unexpected(std::move(answer.error()));
        co_return co_await tessivar_core::request::decode_answer<T, ClobError>(std::move(*answer));
    }
};

}  // namespace tessivar_clob::request
