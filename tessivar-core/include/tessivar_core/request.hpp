#pragma once
#include <algorithm>
#include <chrono>
#include <concepts>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <ranges>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "tessivar_core/client.hpp"
#include "tessivar_core/error.hpp"
#include "tessivar_core/http/request.hpp"
#include "tessivar_core/http/response.hpp"
#include "tessivar_core/json/read.hpp"
#include "tessivar_core/query_text.hpp"
#include "tessivar_core/result.hpp"
#include "tessivar_core/url.hpp"

namespace tessivar_core::request {

// What an API's error type gives the send pipeline: its error for a final non-2xx
// answer (read with the in-flight permit still held), and a way to carry a core error
// for failures that have no answer (URL, network, body reading, JSON decoding).
template <class E>
concept RequestError = std::constructible_from<E, error::ApiError> && std::move_constructible<E> &&
    requires(http::Response response) {
    { E::from_response(std::move(response)) } -> std::same_as<boost::asio::awaitable<E>>;
};

using QueryPairs = std::vector<url::QueryPair>;

// The operations that append query pairs, each value rendered to its text at once
// (see query_text). Pairs keep the order they were appended in; keys may repeat.
// A request type gets them by deriving from QueryBuilder<itself> and offering
// `query_pairs()`.
template <class Derived>
class QueryBuilder {
  public:
    template <QueryValue V>
    Derived& query(std::string_view key, const V& value) & {
        pairs().emplace_back(std::string(key), query_text(value));
        return self();
    }
    template <QueryValue V>
    Derived&& query(std::string_view key, const V& value) && {
        return std::move(query(key, value));
    }

    // Appends the pair only when the value is present.
    template <QueryValue V>
    Derived& query_opt(std::string_view key, const std::optional<V>& value) & {
        if (value) query(key, *value);
        return self();
    }
    template <QueryValue V>
    Derived&& query_opt(std::string_view key, const std::optional<V>& value) && {
        return std::move(query_opt(key, value));
    }

    // One pair per element, in order, each under the same key; never joined.
    template <std::ranges::input_range R>
    requires QueryValue<std::ranges::range_value_t<R>> Derived& query_many(std::string_view key,
                                                                           const R& values) & {
        for (const auto& value : values) query(key, value);
        return self();
    }
    template <std::ranges::input_range R>
    requires QueryValue<std::ranges::range_value_t<R>> Derived &&
        query_many(std::string_view key, const R& values) && {
        return std::move(query_many(key, values));
    }
    Derived& query_many(std::string_view key, std::initializer_list<std::string_view> values) & {
        for (auto value : values) query(key, value);
        return self();
    }
    Derived&& query_many(std::string_view key, std::initializer_list<std::string_view> values) && {
        return std::move(query_many(key, values));
    }

    // One pair holding the elements' texts joined with ",", in order; nothing for an
    // empty range. No element is escaped, and an empty element gives an empty segment.
    template <std::ranges::input_range R>
    requires QueryValue<std::ranges::range_value_t<R>> Derived& query_joined(std::string_view key,
                                                                             const R& values) & {
        std::optional<std::string> joined;
        for (const auto& value : values) {
            if (joined) {
                *joined += ',';
                *joined += query_text(value);
            } else {
                joined = query_text(value);
            }
        }
        if (joined) pairs().emplace_back(std::string(key), std::move(*joined));
        return self();
    }

  private:
    Derived& self() { return static_cast<Derived&>(*this); }
    QueryPairs& pairs() { return self().query_pairs(); }
};

// Does nothing with an answer; the default `observe` of `run_attempts`.
struct NoObserve {
    void operator()(const http::Response&) const {}
};

// The attempt loop of every send pipeline, so that each API shares one retry rule:
// per attempt an in-flight permit, the rate-limit wait for `path` and `method`, then
// `prepare` (builds the HTTP request; may wait or refuse with E), the exchange, the
// Retry-After text, the pause after a 429, `observe`, and the retry rule. The permit
// goes back before a retry sleep, after a non-2xx body has been read into E, and before
// a 2xx answer is handed back with its body unread.
//
// `prepare`: () -> awaitable<Result<http::HttpRequest, E>>, called once per attempt.
// `observe`: (const http::Response&) -> void, called on every answer.
template <RequestError E, class Prepare, class Observe = NoObserve>
boost::asio::awaitable<Result<http::Response, E>> run_attempts(client::HttpClient client,
                                                               std::string path,
                                                               std::optional<http::Method> method,
                                                               Prepare prepare,
                                                               Observe observe = {}) {
    std::uint32_t attempt = 0;
    for (;;) {
        client::Permit permit = co_await client.acquire_concurrency();
        co_await client.acquire_rate_limit(path, method);
        Result<http::HttpRequest, E> outgoing = co_await prepare();
        if (!outgoing) co_return Unexpected(std::move(outgoing.error()));

        auto sent = co_await client.http().send(std::move(*outgoing));
        if (!sent) co_return Unexpected(E(error::ApiError(std::move(sent.error()))));
        http::Response answer = std::move(*sent);

        const std::uint16_t status = answer.status();
        const std::optional<std::string> retry_after = client::retry_after_header(answer);
        client.note_rate_limited(status, retry_after);
        observe(std::as_const(answer));
        if (const auto delay = client.should_retry(status, attempt, retry_after)) {
            ++attempt;
            permit.release();
            co_await client::sleep_for(*delay);
            // The answer stayed open through the sleep and is dropped unread here.
            continue;
        }
        if (!answer.is_success()) {
            E failure = co_await E::from_response(std::move(answer));
            permit.release();
            co_return Unexpected(std::move(failure));
        }
        permit.release();
        co_return answer;
    }
}

// The health probe of every API client: one GET of `url` with no query pair, outside
// the attempt loop and never retried. With `queued`, it first takes an in-flight permit
// and waits for the rate limiter as a request for that path would, and keeps the permit
// until its outcome is known; without, it waits for neither. Those waits are not
// timed: the duration runs from building the request until the answer's status and
// headers arrive, and is never below zero. A 2xx body is left unread; any other status
// gives E read from the answer, and a transport failure E over the core error.
template <RequestError E>
boost::asio::awaitable<Result<std::chrono::nanoseconds, E>> probe(
    client::HttpClient client, std::string url, std::optional<std::string> queued) {
    client::Permit permit;
    if (queued) {
        permit = co_await client.acquire_concurrency();
        co_await client.acquire_rate_limit(std::move(*queued), std::nullopt);
    }
    const auto start = std::chrono::steady_clock::now();
    // Named: see the co_await note in tessivar_core/result.hpp.
    http::HttpRequest request{http::Method::Get, std::move(url), {}, {}};
    auto sent = co_await client.http().send(std::move(request));
    const auto head = std::chrono::steady_clock::now();
    if (!sent) co_return Unexpected(E(error::ApiError(std::move(sent.error()))));
    if (!sent->is_success()) {
        E failure = co_await E::from_response(std::move(*sent));
        co_return Unexpected(std::move(failure));
    }
    // Dropping the answer abandons its body unread.
    co_return std::max(std::chrono::nanoseconds(head - start), std::chrono::nanoseconds::zero());
}

// The decoding half of every send: the whole body of a 2xx answer, read as UTF-8
// (malformed sequences become U+FFFD), as exactly one JSON document of type T.
template <class T, RequestError E>
boost::asio::awaitable<Result<T, E>> decode_answer(http::Response answer) {
    auto text = co_await std::move(answer).text();
    if (!text) co_return Unexpected(E(error::ApiError(std::move(text.error()))));
    auto value = json::from_str<T>(*text);
    if (!value) co_return Unexpected(E(error::ApiError(std::move(value.error()))));
    co_return std::move(*value);
}

// One GET under construction: the client it runs on, the route's path (with a leading
// "/", segments already percent-encoded) and its query pairs. `T` is what a 2xx body
// is decoded into, `E` the API's error type.
template <class T, RequestError E>
class Request : public QueryBuilder<Request<T, E>> {
  public:
    using Answer = T;

    Request(client::HttpClient client, std::string path)
        : client_(std::move(client)), path_(std::move(path)) {}

    const client::HttpClient& client() const { return client_; }
    const std::string& path() const { return path_; }
    QueryPairs& query_pairs() { return query_; }
    const QueryPairs& query_pairs() const { return query_; }

    // Sends the request and decodes the 2xx answer (see decode_answer).
    boost::asio::awaitable<Result<T, E>> send() && { return run(std::move(*this)); }

    // The transport half of `send`: the 2xx answer with its body unread, and no permit held.
    boost::asio::awaitable<Result<http::Response, E>> send_raw() && {
        return run_raw(std::move(*this));
    }

  private:
    static boost::asio::awaitable<Result<http::Response, E>> run_raw(Request self) {
        // A path that begins with "/" replaces the base URL's path and drops its query.
        auto url = self.client_.base_url().join(self.path_);
        if (!url) co_return Unexpected(E(error::ApiError(url.error())));
        auto prepare = [&]() -> boost::asio::awaitable<Result<http::HttpRequest, E>> {
            // Every attempt starts again from the resolved URL.
            url::Url target = *url;
            target.append_query_pairs(self.query_);
            co_return http::HttpRequest{http::Method::Get, std::string(target.as_str()), {}, {}};
        };
        co_return co_await run_attempts<E>(self.client_, self.path_, std::nullopt, prepare);
    }

    static boost::asio::awaitable<Result<T, E>> run(Request self) {
        auto answer = co_await run_raw(std::move(self));
        if (!answer) co_return Unexpected(std::move(answer.error()));
        co_return co_await decode_answer<T, E>(std::move(*answer));
    }

    client::HttpClient client_;
    std::string path_;
    QueryPairs query_;
};

// The base of an API's request builders: one pending GET whose query pairs the
// builder's setters append in call order; pairs are never reordered or replaced.
// `Derived` is the builder, `T` what a 2xx body decodes into, `E` the API's error.
// A setter is one line over `append`, `append_each` or `append_joined`:
//
//     ListTags& limit(std::uint32_t v) { return append("limit", v); }
template <class Derived, class T, RequestError E>
class PendingRequest {
  public:
    using Answer = T;
    using Error = E;

    const std::string& path() const { return request_.path(); }
    const QueryPairs& query_pairs() const { return request_.query_pairs(); }

    // Sends the request and decodes the whole 2xx body as one JSON document of T.
    boost::asio::awaitable<Result<T, E>> send() && { return std::move(request_).send(); }
    // The transport half of `send`, for a caller that reads the body its own way. A
    // builder that declares a `send` of its own must not be sent raw instead.
    boost::asio::awaitable<Result<http::Response, E>> send_raw() && {
        return std::move(request_).send_raw();
    }

  protected:
    PendingRequest(client::HttpClient client, std::string path)
        : request_(std::move(client), std::move(path)) {}

    // One pair.
    template <QueryValue V>
    Derived& append(std::string_view key, const V& value) {
        request_.query(key, value);
        return static_cast<Derived&>(*this);
    }
    // One pair per element under the same key; an empty list appends nothing.
    template <class R>
    Derived& append_each(std::string_view key, const R& values) {
        request_.query_many(key, values);
        return static_cast<Derived&>(*this);
    }
    // One pair of the elements joined with ","; an empty list appends nothing.
    template <class R>
    Derived& append_joined(std::string_view key, const R& values) {
        request_.query_joined(key, values);
        return static_cast<Derived&>(*this);
    }

  private:
    Request<T, E> request_;
};

}  // namespace tessivar_core::request
