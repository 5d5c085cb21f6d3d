#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include <boost/asio/awaitable.hpp>

#include "tessivar_core/client.hpp"
#include "tessivar_core/json/record.hpp"
#include "tessivar_core/result.hpp"
#include "tessivar_data/error.hpp"

namespace tessivar_data::api::live_volume {

using tessivar_core::Result;
using tessivar_core::client::HttpClient;

// The live volume of one market of the event.
struct MarketVolume {
    std::string market;
    double value = 0.0;
};

// The live volume of one event: its total and each of its markets.
struct LiveVolume {
    double total = 0.0;
    std::vector<MarketVolume> markets;
};

// The live-volume route of one client.
class LiveVolumeApi {
  public:
    explicit LiveVolumeApi(HttpClient client) : client_(std::move(client)) {}

    // GET /live-volume?id={event_id}, sent at once.
    boost::asio::awaitable<Result<std::vector<LiveVolume>, error::DataApiError>> get(
        std::uint64_t event_id) const;

  private:
    HttpClient client_;
};

}  // namespace tessivar_data::api::live_volume

namespace tessivar_core::json {
template <>
inline constexpr auto record_fields<tessivar_data::api::live_volume::MarketVolume> = [] {
    using R = tessivar_data::api::live_volume::MarketVolume;
    return fields("MarketVolume", field("market", &R::market), field("value", &R::value));
}();

template <>
inline constexpr auto record_fields<tessivar_data::api::live_volume::LiveVolume> = [] {
    using R = tessivar_data::api::live_volume::LiveVolume;
    return fields("LiveVolume", field("total", &R::total), field("markets", &R::markets));
}();
}  // namespace tessivar_core::json
