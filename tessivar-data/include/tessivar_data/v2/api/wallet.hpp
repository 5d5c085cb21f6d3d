#pragma once
#include <optional>

#include "tessivar_data/v2/api/filters.hpp"
#include "tessivar_data/v2/api/route.hpp"
#include "tessivar_data/v2/api/start.hpp"
#include "tessivar_data/v2/types/wallet.hpp"

// The wallet routes of the Data API v2. Filters are listed in the order the bindings
// apply them.
namespace tessivar_data::v2::api::wallet {

namespace f = filters;
namespace records = types::wallet;

// GET /v2/positions: positions of a wallet, of a market, or of a wallet in markets.
using ListPositions =
    PagedRoute<"/v2/positions", records::Position, start::Anchor, f::Status, f::EventIds, f::Title,
               f::AmountFilter, f::IncludeArchived, f::SortBy<f::common::PositionSortBy>,
               f::SortOrder, f::TimeRange, f::Limit>;

// GET /v2/positions/combos: a wallet's combo positions.
using ListComboPositions =
    PagedRoute<"/v2/positions/combos", records::ComboPosition, start::Text<"user">, f::Conditions,
               f::Statuses, f::SortBy<f::common::ComboPositionSortBy>, f::SortOrder,
               f::UpdatedRange, f::Limit>;

// GET /v2/value: the value of a wallet's positions.
using GetValue =
    EnvelopedRoute<"/v2/value", records::PortfolioValue, start::Text<"user">, f::Conditions>;

// GET /v2/user-pnl: a wallet's profit-and-loss series.
using GetUserPnl = EnvelopedRoute<"/v2/user-pnl", records::UserPnlSeries, start::Text<"user">,
                                  f::Interval<f::common::PnlInterval>, f::Fidelity>;

// GET /v2/user-stats: a wallet's stats; none for a wallet the server does not know.
using GetUserStats =
    EnvelopedRoute<"/v2/user-stats", std::optional<records::UserStats>, start::Text<"user">>;

// GET /v2/user-volume: a wallet's traded volume.
using GetUserVolume =
    EnvelopedRoute<"/v2/user-volume", records::UserVolume, start::Text<"user">, f::TimeRange>;

// GET /v2/approvals: a wallet's token approvals.
using GetApprovals = EnvelopedRoute<"/v2/approvals", records::Approvals, start::Text<"user">>;

}  // namespace tessivar_data::v2::api::wallet
