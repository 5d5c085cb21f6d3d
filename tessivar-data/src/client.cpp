#include "tessivar_data/client.hpp"

#include <chrono>
#include <utility>
#include <vector>

namespace tessivar_data::client {
namespace {

using namespace std::chrono_literals;
using tessivar_core::Unexpected;
using tessivar_core::rate_limit::EndpointLimit;
using tessivar_core::rate_limit::per_10s_row;
using tessivar_core::rate_limit::RateLimiter;

// The exchange's published Data API limits, per 10 s, the v2 paths among them since
// the v2 routes share the data host. Only the first matching row
// applies, so the longer prefixes stand before the shorter ones they begin with; each
// prefix covers the path itself and the paths that go on with "/" or "?". Paths under
// no row count against the global limit alone.
RateLimiter data_api_rate_limiter() {
    std::vector<EndpointLimit> rows;
    rows.push_back(per_10s_row("/closed-positions", 150));
    rows.push_back(per_10s_row("/positions", 150));
    rows.push_back(per_10s_row("/trades", 200));
    rows.push_back(per_10s_row("/user-pnl", 200));
    rows.push_back(per_10s_row("/v2/positions/combos", 400));
    rows.push_back(per_10s_row("/v2/positions", 200));
    rows.push_back(per_10s_row("/v2/trades", 200));
    rows.push_back(per_10s_row("/v2/activity", 400));
    rows.push_back(per_10s_row("/v2/user-pnl", 400));
    rows.push_back(per_10s_row("/v2/holders", 400));
    rows.push_back(per_10s_row("/", 100));
    return RateLimiter(1000, 10s, std::move(rows));
}

}  // namespace

tessivar_core::Result<DataApi, error::DataApiError> DataApiBuilder::build() && {
    // Moved out first, so that the builder keeps none of its texts whatever happens.
    std::string data_url = std::move(base_url);
    const std::string pnl_url = std::move(user_pnl_url);
    const std::string board_url = std::move(leaderboard_url);

    tessivar_core::client::HttpClientBuilder http;
    http.base_url = std::move(data_url);
    http.timeout_ms = timeout_ms;
    http.pool_size = pool_size;
    http.retry_config = retry.value_or(tessivar_core::client::RetryConfig{});
    http.max_concurrent = max_concurrent.value_or(4);
    http.rate_limiter = data_api_rate_limiter();
    auto data = std::move(http).build();
    if (!data) return Unexpected(error::DataApiError(std::move(data.error())));
    auto user_pnl = data->with_base_url(pnl_url);
    if (!user_pnl) return Unexpected(error::DataApiError(std::move(user_pnl.error())));
    auto leaderboard = data->with_base_url(board_url);
    if (!leaderboard) return Unexpected(error::DataApiError(std::move(leaderboard.error())));
    return DataApi(std::move(*data), std::move(*user_pnl), std::move(*leaderboard));
}

}  // namespace tessivar_data::client
