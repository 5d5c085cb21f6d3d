#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include <boost/asio/awaitable.hpp>

#include "tessivar_core/result.hpp"
#include "tessivar_data/error.hpp"
#include "tessivar_data/v2/envelope.hpp"
#include "tessivar_data/v2/page_walk.hpp"

namespace tessivar_data::v2::envelope {

// A paged route's request and the cursor to send with it. The cursor stays apart from
// the pairs until a page is fetched, so that it always goes out last, once.
template <class Row>
struct Paged {
    Request<Page<Row>> request;
    std::optional<std::string> cursor;

    // Appends key = the value's text after every pair held; the cursor is kept.
    template <tessivar_core::request::QueryValue V>
    Paged& query(std::string_view key, const V& value) {
        request.query(key, value);
        return *this;
    }

    // Fetches one page: the pairs in their order, then "cursor" when one is set.
    boost::asio::awaitable<tessivar_core::Result<Page<Row>, tessivar_data::error::DataApiError>>
    send() && {
        if (cursor) request.query("cursor", *cursor);
        return std::move(request).send();
    }

    // Every page, from the one `cursor` asks for. Sends nothing until pulled.
    PageWalk<Row> pages() && { return PageWalk<Row>(std::move(request), std::move(cursor)); }
};

}  // namespace tessivar_data::v2::envelope
