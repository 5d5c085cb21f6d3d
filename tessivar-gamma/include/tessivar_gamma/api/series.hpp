/*
 * Declares the series routes. Series keeps its HttpClient and hands out GetSeries for one series
 * and ListSeries for the listing. Both builders decode into types::SeriesData and inherit
 * PendingRequest, so their setters chain.
 */
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "tessivar_core/client.hpp"
#include "tessivar_core/result.hpp"
#include "tessivar_gamma/api/pending.hpp"
#include "tessivar_gamma/error.hpp"
#include "tessivar_gamma/types/series_data.hpp"

namespace tessivar_gamma::api::series {

using tessivar_core::Result;
using tessivar_core::client::HttpClient;

// GET /series/{id}: one series.
class GetSeries : public PendingRequest<GetSeries, types::SeriesData> {
  public:
    // Takes the path whole; Series::get is the only method here that returns a GetSeries.
    GetSeries(HttpClient client, std::string path)
        : PendingRequest(std::move(client), std::move(path)) {}

    GetSeries& include_chat(bool v) { return append("include_chat", v); }
};

// GET /series: a list of series.
class ListSeries : public PendingRequest<ListSeries, std::vector<types::SeriesData>> {
  public:
    explicit ListSeries(HttpClient client) : PendingRequest(std::move(client), "/series") {}

    ListSeries& limit(std::uint32_t v) { return append("limit", v); }
    ListSeries& offset(std::uint32_t v) { return append("offset", v); }
    ListSeries& ascending(bool v) { return append("ascending", v); }
    ListSeries& closed(bool v) { return append("closed", v); }
    // slug is the only list filter and goes through append_each with the whole span.
    ListSeries& slug(std::span<const std::string> v) { return append_each("slug", v); }
    // include_chat is offered on both builders, each with its own append.
    ListSeries& include_chat(bool v) { return append("include_chat", v); }
    ListSeries& recurrence(std::string_view v) { return append("recurrence", v); }
};

// The series routes of one client.
class Series {
  public:
    explicit Series(HttpClient client) : client_(std::move(client)) {}

    GetSeries get(std::string_view id) const;
    ListSeries list() const;

  private:
    HttpClient client_;
};

}  // namespace tessivar_gamma::api::series
