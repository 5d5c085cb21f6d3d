#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "tessivar_core/client.hpp"
#include "tessivar_core/hosts.hpp"
#include "tessivar_core/result.hpp"
#include "tessivar_data/api/builders.hpp"
#include "tessivar_data/api/health.hpp"
#include "tessivar_data/api/holders.hpp"
#include "tessivar_data/api/leaderboard.hpp"
#include "tessivar_data/api/live_volume.hpp"
#include "tessivar_data/api/open_interest.hpp"
#include "tessivar_data/api/trades.hpp"
#include "tessivar_data/api/users.hpp"
#include "tessivar_data/error.hpp"

namespace tessivar_data::v2 {
class DataV2;  // tessivar_data/v2/client.hpp
}

namespace tessivar_data::client {

class DataApi;

// The settings of one Data API client. Fields left alone keep the Data API defaults.
struct DataApiBuilder {
    // The data host: every route, v1 and v2, and the health probe go there.
    std::string base_url{tessivar_core::hosts::data};
    std::string user_pnl_url{tessivar_core::hosts::data_pnl};
    std::string leaderboard_url{tessivar_core::hosts::data_leaderboard};
    std::uint64_t timeout_ms = 30000;
    std::size_t pool_size = 10;
    // Unset: 500 ms initial back-off, 10000 ms at most, 3 retries.
    std::optional<tessivar_core::client::RetryConfig> retry;
    // Unset: 4 requests in flight at once.
    std::optional<std::size_t> max_concurrent;

    // Builds the three host clients over one pool, one rate limiter holding the Data
    // API table, one set of in-flight permits and one set of retry settings. Fails with
    // the core error of the HTTP client (Network) or of the first URL that does not
    // parse (Url), and then keeps nothing; opens no connection.
    tessivar_core::Result<DataApi, error::DataApiError> build() &&;
};

// The Data API client: the data-host client, whose clones every route set holds, and
// two more hosts' clients that share its pool, limiter and permits and that no route
// uses. Immutable once built.
class DataApi {
  public:
    // The defaults: the exchange's three Data API hosts, 30 s, 10 idle connections.
    static DataApiBuilder builder() { return {}; }

    // The route sets, each on a clone of the data-host client.
    api::users::UserApi user(std::string address) const {
        return api::users::UserApi(data_.clone(), std::move(address));
    }
    api::trades::TradesApi trades() const { return api::trades::TradesApi(data_.clone()); }
    api::holders::Holders holders() const { return api::holders::Holders(data_.clone()); }
    api::builders::BuildersApi builders() const {
        return api::builders::BuildersApi(data_.clone());
    }
    api::leaderboard::LeaderboardApi leaderboard() const {
        return api::leaderboard::LeaderboardApi(data_.clone());
    }
    api::live_volume::LiveVolumeApi live_volume() const {
        return api::live_volume::LiveVolumeApi(data_.clone());
    }
    api::open_interest::OpenInterestApi open_interest() const {
        return api::open_interest::OpenInterestApi(data_.clone());
    }
    api::health::Health health() const { return api::health::Health(data_.clone()); }
    // The Data API v2 routes (tessivar_data/v2/client.hpp).
    ::tessivar_data::v2::DataV2 v2() const;

    // The data-host client, for route sets built on top of this one (the v2 routes).
    const tessivar_core::client::HttpClient& http() const { return data_; }

  private:
    friend struct DataApiBuilder;
    DataApi(tessivar_core::client::HttpClient data, tessivar_core::client::HttpClient user_pnl,
            tessivar_core::client::HttpClient leaderboard)
        : data_(std::move(data)),
          user_pnl_(std::move(user_pnl)),
          leaderboard_(std::move(leaderboard)) {}

    tessivar_core::client::HttpClient data_;
    tessivar_core::client::HttpClient user_pnl_;
    tessivar_core::client::HttpClient leaderboard_;
};

}  // namespace tessivar_data::client
