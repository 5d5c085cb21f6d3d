#pragma once
#include <algorithm>
#include <cstddef>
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

// A Data API v2 request builder is its route written down as data:
//
//   using ListHolders = PagedRoute<"/v2/holders", MetaHolder, start::List<"condition">,
//                                  MinBalance, IncludePnl, Limit>;
//
// the path, what a 2xx answer holds (pages of a row record, or an envelope of one
// value), what the request starts with (start.hpp: the route's key and its pairs) and
// the filters whose setters it offers (filters.hpp: each filter is a setter name, a
// query key and a value type). The route set (`DataV2::request`) makes the builder with
// the start's pairs; each setter call then appends one pair, in call order. One send
// serves every paged route and one every enveloped route.
namespace tessivar_data::v2::api {

using tessivar_core::client::HttpClient;
using Failure = tessivar_data::error::DataApiError;

// A text as a template argument: a route's path, a query key.
template <std::size_t N>
struct Literal {
    char text[N];
    constexpr Literal(const char (&text_)[N]) { std::copy_n(text_, N, text); }
    constexpr std::string_view view() const { return {text, N - 1}; }
};

// The appending operations every builder offers, each returning the builder so that
// setters chain. A pair is never replaced or removed; a repeated call repeats it.
template <class Builder>
class Appends {
  public:
    // key = the value's text (enumerations as their wire texts).
    template <tessivar_core::request::QueryValue V>
    Builder& query(std::string_view key, const V& value) {
        using tessivar_core::request::query_text;
        pairs().emplace_back(std::string(key), query_text(value));
        return self();
    }
    // key = the text, only when there is one.
    Builder& query_opt(std::string_view key, const std::optional<std::string>& text) {
        if (text) pairs().emplace_back(std::string(key), *text);
        return self();
    }
    // key = the items' texts joined with ","; nothing when the joined text is empty.
    template <class R>
    Builder& query_list(std::string_view key, const R& items) {
        return query_opt(key, envelope::joined(items));
    }

    const std::string& path() const { return self().request().path(); }
    const tessivar_core::request::QueryPairs& query_pairs() const {
        return self().request().query_pairs();
    }

  private:
    Builder& self() { return static_cast<Builder&>(*this); }
    const Builder& self() const { return static_cast<const Builder&>(*this); }
    tessivar_core::request::QueryPairs& pairs() { return self().request().query_pairs(); }
};

// A route that answers one page of `Row`s at a time, paged by an opaque cursor.
template <Literal P, class Row, class Start, class... Filters>
class PagedRoute : public Appends<PagedRoute<P, Row, Start, Filters...>>,
                   public Filters::template Of<PagedRoute<P, Row, Start, Filters...>>... {
  public:
    using row_type = Row;
    using start_type = Start;
    using Page = envelope::Page<Row>;
    static constexpr std::string_view kPath = P.view();

    // No pair and no cursor yet (the route set adds the start's).
    explicit PagedRoute(HttpClient client)
        : paged_{envelope::Request<Page>(std::move(client), std::string(kPath)), std::nullopt} {}

    // The cursor of the page to fetch; adds no pair (it goes out last when sent). The
    // last one set wins.
    PagedRoute& cursor(std::string text) {
        paged_.cursor = std::move(text);
        return *this;
    }

    // One page.
    boost::asio::awaitable<tessivar_core::Result<Page, Failure>> send() && {
        return std::move(paged_).send();
    }
    // Every page, starting from the cursor set here (if any). Sends nothing yet.
    envelope::PageWalk<Row> pages() && { return std::move(paged_).pages(); }

  private:
    friend class Appends<PagedRoute>;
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

// A route that answers one envelope whose `data` is a `Data`.
template <Literal P, class Data, class Start, class... Filters>
class EnvelopedRoute : public Appends<EnvelopedRoute<P, Data, Start, Filters...>>,
                       public Filters::template Of<EnvelopedRoute<P, Data, Start, Filters...>>... {
  public:
    using data_type = Data;
    using start_type = Start;
    static constexpr std::string_view kPath = P.view();

    // No pair yet (the route set adds the start's).
    explicit EnvelopedRoute(HttpClient client) : request_(std::move(client), std::string(kPath)) {}

    boost::asio::awaitable<tessivar_core::Result<Data, Failure>> send() && {
        return send_enveloped(std::move(request_));
    }

  private:
    friend class Appends<EnvelopedRoute>;
    envelope::Request<envelope::Envelope<Data>>& request() { return request_; }
    const envelope::Request<envelope::Envelope<Data>>& request() const { return request_; }

    envelope::Request<envelope::Envelope<Data>> request_;
};

}  // namespace tessivar_data::v2::api
