#pragma once
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "tessivar_core/client.hpp"
#include "tessivar_core/request.hpp"
#include "tessivar_core/result.hpp"
#include "tessivar_data/error.hpp"

namespace tessivar_data::api {

// A Data API GET whose answer decodes into T, sent as it stands.
template <class T>
using Request = tessivar_core::request::Request<T, error::DataApiError>;

// The common part of every Data API request builder: one pending GET whose query pairs
// the builder's setters append in call order, never reordered or replaced.
template <class Derived, class T>
class PendingRequest {
  public:
    using Answer = T;

    const std::string& path() const { return request_.path(); }
    const tessivar_core::request::QueryPairs& query_pairs() const { return request_.query_pairs(); }

    boost::asio::awaitable<tessivar_core::Result<T, error::DataApiError>> send() && {
        return std::move(request_).send();
    }

  protected:
    PendingRequest(tessivar_core::client::HttpClient client, std::string path)
        : request_(std::move(client), std::move(path)) {}

    template <class V>
    Derived& append(std::string_view key, const V& value) {
        request_.query(key, value);
        return static_cast<Derived&>(*this);
    }
    // One pair whose value is the texts joined with ","; an empty list appends nothing.
    template <class R>
    Derived& append_joined(std::string_view key, const R& values) {
        std::string joined;
        bool first = true;
        for (const auto& v : values) {
            if (!first) joined += ',';
            joined += tessivar_core::request::query_text(v);
            first = false;
        }
        if (!first) request_.query(key, joined);
        return static_cast<Derived&>(*this);
    }

  private:
    Request<T> request_;
};

}  // namespace tessivar_data::api
