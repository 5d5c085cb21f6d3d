#pragma once
#include <cstdint>
#include <optional>
#include <ranges>
#include <string>
#include <vector>

#include "tessivar_core/json/record.hpp"
#include "tessivar_core/request.hpp"
#include "tessivar_data/error.hpp"

// The two shapes of every 2xx answer of the Data API v2: an envelope whose `data` holds
// the whole answer, or one page of rows with its paging state.
namespace tessivar_data::v2::envelope {

// A Data API v2 GET whose 2xx body decodes into T.
template <class T>
using Request = tessivar_core::request::Request<T, tessivar_data::error::DataApiError>;

// The paging state that comes with one page. Only `next_cursor` steers a walk; the rest
// is handed on as the server reported it.
struct Pagination {
    std::uint32_t limit = 0;
    std::uint32_t offset = 0;
    bool has_more = false;
    // Asks for the following page; none on the last page.
    std::optional<std::string> next_cursor;

    friend bool operator==(const Pagination&, const Pagination&) = default;
};

// The answer of a route that returns one record, one list or one optional record.
template <class T>
struct Envelope {
    T data{};
};

// One page of rows in answer order.
template <class T>
struct Page {
    std::vector<T> data;
    Pagination pagination;
};

// The items' query texts joined with "," (nothing escaped, nothing trimmed), or none
// when the joined text is empty: then the caller sends no pair at all, unlike the core's
// `query_joined`, which sends a list of one empty text as an empty value.
template <std::ranges::input_range R>
std::optional<std::string> joined(const R& items) {
    std::string out;
    bool first = true;
    for (const auto& item : items) {
        if (!first) out.push_back(',');
        first = false;
        using tessivar_core::request::query_text;
        out += query_text(item);
    }
    if (out.empty()) return std::nullopt;
    return out;
}

}  // namespace tessivar_data::v2::envelope

namespace tessivar_core::json {

template <>
inline constexpr auto record_fields<tessivar_data::v2::envelope::Pagination> = [] {
    using P = tessivar_data::v2::envelope::Pagination;
    return fields("Pagination", field("limit", &P::limit), field("offset", &P::offset),
                  field("has_more", &P::has_more), field("next_cursor", &P::next_cursor));
}();

template <class T>
inline constexpr auto record_fields<tessivar_data::v2::envelope::Envelope<T>> =
    fields("Envelope", field("data", &tessivar_data::v2::envelope::Envelope<T>::data));

template <class T>
inline constexpr auto record_fields<tessivar_data::v2::envelope::Page<T>> = [] {
    using P = tessivar_data::v2::envelope::Page<T>;
    return fields("Page", field("data", &P::data), field("pagination", &P::pagination));
}();

}  // namespace tessivar_core::json
