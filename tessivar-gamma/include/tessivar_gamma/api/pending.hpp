#pragma once
#include <string>
#include <string_view>
#include <utility>

#include "tessivar_core/client.hpp"
#include "tessivar_core/request.hpp"
#include "tessivar_gamma/error.hpp"

namespace tessivar_gamma::api {

// A Gamma GET whose answer decodes into T, sent as it stands.
template <class T>
using Request = tessivar_core::request::Request<T, error::GammaError>;

// The common part of every Gamma request builder: one pending GET whose query pairs the
// builder's setters append in call order. Pairs are never reordered or replaced.
template <class Derived, class T>
class PendingRequest {
  public:
    using Answer = T;

    const std::string& path() const { return request_.path(); }
    const tessivar_core::request::QueryPairs& query_pairs() const { return request_.query_pairs(); }

    // The transport half of `send`: the 2xx answer with its body unread, for a caller
    // that reads the body its own way.
    boost::asio::awaitable<tessivar_core::Result<tessivar_core::http::Response, error::GammaError>>
    send_raw() && {
        return std::move(request_).send_raw();
    }

  protected:
    PendingRequest(tessivar_core::client::HttpClient client, std::string path)
        : request_(std::move(client), std::move(path)) {}

    template <class V>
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

    Request<T> request_;
};

}  // namespace tessivar_gamma::api
