#pragma once
#include <utility>

#include "tessivar_core/client.hpp"
#include "tessivar_data/v2/api/boards.hpp"
#include "tessivar_data/v2/api/feeds.hpp"
#include "tessivar_data/v2/api/markets.hpp"
#include "tessivar_data/v2/api/service.hpp"
#include "tessivar_data/v2/api/wallet.hpp"

namespace tessivar_data::v2 {

// The Data API v2 route set, on a clone of the Data API client's data-host client. It
// sends nothing itself: each request is a new builder on a further clone, with the
// route's path and its start's pairs, so every request counts against the pool,
// permits and rate limiter of the Data API client it came from. Immutable, so requests
// may be made on several threads at once; a builder outlives it.
class DataV2 {
  public:
    explicit DataV2(tessivar_core::client::HttpClient client) : client_(std::move(client)) {}

    const tessivar_core::client::HttpClient& client() const { return client_; }

    // A request of `Route` (a route alias of api/), for the key its start takes:
    //
    //     v2.request<api::feeds::ListActivity>("0xwallet").limit(10)
    //     v2.request<api::feeds::ListTrades>()
    template <class Route>
    requires requires(Route& builder) { Route::start_type::add(builder); }
    Route request() const {
        Route builder(client_.clone());
        Route::start_type::add(builder);
        return builder;
    }
    template <class Route>
    Route request(typename Route::start_type::key_type key) const {
        Route builder(client_.clone());
        Route::start_type::add(builder, key);
        return builder;
    }

  private:
    tessivar_core::client::HttpClient client_;
};

}  // namespace tessivar_data::v2
