#pragma once
#include "tessivar_data/v2/api/filters.hpp"
#include "tessivar_data/v2/api/route.hpp"
#include "tessivar_data/v2/api/start.hpp"
#include "tessivar_data/v2/types/feeds.hpp"

// The wallet feeds of the Data API v2. Filters are listed in the order the bindings
// apply them.
namespace tessivar_data::v2::api::feeds {

namespace f = filters;
namespace records = types::feeds;

// GET /v2/activity: a wallet's activity feed.
using ListActivity =
    PagedRoute<"/v2/activity", records::Activity, start::Text<"user">, f::Types, f::Conditions,
               f::EventIds, f::Side, f::TimeRange, f::SortBy<f::common::ActivitySortBy>,
               f::SortOrder, f::ExcludeDepositsWithdrawals, f::Limit>;

// GET /v2/activity/combos: a wallet's combo lifecycle events.
using ListComboActivity = PagedRoute<"/v2/activity/combos", records::ComboActivity,
                                     start::Text<"user">, f::Conditions, f::Limit>;

// GET /v2/trades: trades, of one wallet or of everyone.
using ListTrades =
    PagedRoute<"/v2/trades", records::Trade, start::Unkeyed, f::User, f::Conditions, f::EventIds,
               f::Side, f::TakerOnly, f::AmountFilter, f::TimeRange, f::Limit>;

}  // namespace tessivar_data::v2::api::feeds
