#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <boost/asio/awaitable.hpp>

#include "tessivar_core/client.hpp"
#include "tessivar_core/request.hpp"
#include "tessivar_core/result.hpp"
#include "tessivar_data/error.hpp"
#include "tessivar_data/v2/envelope.hpp"
#include "tessivar_data/v2/page_walk.hpp"
#include "tessivar_data/v2/paged.hpp"

// The two kinds of Data API v2 request builder. A builder names its route by data: its
// `path`, and the base it derives from says what the answer is (a page of rows, or an
// envelope of one value). The route set adds the construction pairs; the setters (the
// builder's own and the shared filters of filters.hpp) append the rest in call order.
// One send serves every builder of a kind.
namespace tessivar_data::v2::api {

using tessivar_core::client::HttpClient;
using Failure = tessivar_data::error::DataApiError;

// The appending operations every builder offers, each returning the builder so that
// setters chain. A pair is never replaced or removed; a repeated call repeats it.
template <class Derived>
class Appends {
  public:
    // key = the value's text (enumerations as their wire texts).
    template <class V>
    Derived& query(std::string_view key, const V& value) {
        pairs().emplace_back(std::string(key), value_text(value));
        return self();
    }
    // key = the text, only when there is one.
    Derived& query_opt(std::string_view key, const std::optional<std::string>& text) {
        if (text) pairs().emplace_back(std::string(key), *text);
        return self();
    }
    // key = the items' texts joined with ","; nothing when the joined text is empty.
    template <class R>
    Derived& query_list(std::string_view key, const R& items) {
        return query_opt(key, envelope::joined(items));
    }

    const std::string& path() const { return self().request().path(); }
    const tessivar_core::request::QueryPairs& query_pairs() const {
        return self().request().query_pairs();
    }

  private:
    Derived& self() { return static_cast<Derived&>(*this); }
    const Derived& self() const { return static_cast<const Derived&>(*this); }
    tessivar_core::request::QueryPairs& pairs() { return self().request().query_pairs(); }
};

// A route answering one page of `Row`s at a time, paged by an opaque cursor.
template <class Derived, class Row>
class PagedRoute : public Appends<Derived> {
  public:
    using row_type = Row;
    using Page = envelope::Page<Row>;

    explicit PagedRoute(HttpClient client)
        : paged_{envelope::Request<Page>(std::move(client), std::string(Derived::path)),
                 std::nullopt} {}

    // The cursor of the page to fetch; adds no pair (it goes out last when sent). The
    // last one set wins.
    Derived& cursor(std::string text) {
        paged_.cursor = std::move(text);
        return static_cast<Derived&>(*this);
    }
    const std::optional<std::string>& cursor() const { return paged_.cursor; }

    // One page.
    boost::asio::awaitable<tessivar_core::Result<Page, Failure>> send() && {
        return std::move(paged_).send();
    }
    // Every page, starting from the cursor set here (if any).
    envelope::PageWalk<Row> pages() && { return std::move(paged_).pages(); }
    envelope::Paged<Row> into_paged() && { return std::move(paged_); }

  private:
    friend class Appends<Derived>;
    envelope::Request<Page>& request() { return paged_.request; }
    const envelope::Request<Page>& request() const { return paged_.request; }

    envelope::Paged<Row> paged_;
};

// The request of an enveloped route, decoded whole and unwrapped to its `data`.
template <class Data>
boost::asio::awaitable<tessivar_core::Result<Data, Failure>> send_enveloped(
    envelope::Request<envelope::Envelope<Data>> request) {
    auto answer = co_await std::move(request).send();
    if (!answer) co_return tessivar_core::Unexpected(std::move(answer.error()));
    co_return std::move(answer->data);
}

// A route answering one envelope whose `data` is a `Data`.
template <class Derived, class Data>
class EnvelopedRoute : public Appends<Derived> {
  public:
    using data_type = Data;

    explicit EnvelopedRoute(HttpClient client)
        : request_(std::move(client), std::string(Derived::path)) {}

    boost::asio::awaitable<tessivar_core::Result<Data, Failure>> send() && {
        return send_enveloped(std::move(request_));
    }

  private:
    friend class Appends<Derived>;
    envelope::Request<envelope::Envelope<Data>>& request() { return request_; }
    const envelope::Request<envelope::Envelope<Data>>& request() const { return request_; }

    envelope::Request<envelope::Envelope<Data>> request_;
};

}  // namespace tessivar_data::v2::api
