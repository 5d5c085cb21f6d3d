#pragma once
#include <string>
#include <vector>

#include "tessivar_core/client.hpp"
#include "tessivar_data/v2/api/boards.hpp"
#include "tessivar_data/v2/api/feeds.hpp"
#include "tessivar_data/v2/api/markets.hpp"
#include "tessivar_data/v2/api/service.hpp"
#include "tessivar_data/v2/api/wallet.hpp"
#include "tessivar_data/v2/types/selectors.hpp"

namespace tessivar_data::v2 {

// The Data API v2 route set, on a clone of the Data API client's data-host client. It
// sends nothing itself: each operation makes a new request builder on a further clone,
// with the route's path and its construction pairs, so every request counts against the
// pool, permits and rate limiter of the Data API client it came from. Immutable, so its
// operations may run on several threads at once; a builder outlives it.
class DataV2 {
  public:
    explicit DataV2(tessivar_core::client::HttpClient client) : client_(std::move(client)) {}

    const tessivar_core::client::HttpClient& client() const { return client_; }

    // Feeds.
    api::feeds::ListActivity activity(std::string user) const;
    api::feeds::ListComboActivity combo_activity(std::string user) const;
    api::feeds::ListTrades trades() const;

    // Wallet.
    api::wallet::ListPositions positions(types::common::PositionAnchor anchor) const;
    api::wallet::ListComboPositions combo_positions(std::string user) const;
    api::wallet::GetValue value(std::string user) const;
    api::wallet::GetUserPnl user_pnl(std::string user) const;
    api::wallet::GetUserStats user_stats(std::string user) const;
    api::wallet::GetUserVolume user_volume(std::string user) const;
    api::wallet::GetApprovals approvals(std::string user) const;

    // Boards.
    api::boards::ListLeaderboard leaderboard() const;
    api::boards::GetLeaderboardUser leaderboard_user(std::string user) const;
    api::boards::ListBuildersLeaderboard builders_leaderboard() const;
    api::boards::GetBuilderVolume builder_volume() const;
    api::boards::ListBiggestWinners biggest_winners() const;

    // Markets.
    api::markets::ListHolders holders(std::vector<std::string> condition_ids) const;
    api::markets::ListPricesHistory prices_history(std::string token_id) const;
    api::markets::GetOpenInterest open_interest() const;
    api::markets::GetLiveVolume live_volume(std::vector<std::string> event_ids) const;
    api::markets::GetResolutions resolutions(types::common::ResolutionsBy by) const;

    // Service.
    api::service::GetStatus status() const;

  private:
    // A route's builder without a pair; with "user" = the wallet first.
    template <class Builder>
    Builder route() const {
        return Builder(client_.clone());
    }
    template <class Builder>
    Builder for_user(std::string user) const {
        Builder builder = route<Builder>();
        builder.query("user", user);
        return builder;
    }

    tessivar_core::client::HttpClient client_;
};

}  // namespace tessivar_data::v2
