#pragma once
#include <vector>

#include "tessivar_data/v2/api/filters.hpp"
#include "tessivar_data/v2/api/route.hpp"
#include "tessivar_data/v2/api/start.hpp"
#include "tessivar_data/v2/types/markets.hpp"

// The market routes of the Data API v2. Filters are listed in the order the bindings
// apply them.
namespace tessivar_data::v2::api::markets {

namespace f = filters;
namespace records = types::markets;

// GET /v2/holders: the holders of markets, per outcome token.
using ListHolders = PagedRoute<"/v2/holders", records::MetaHolder, start::List<"condition">,
                               f::MinBalance, f::IncludePnl, f::Limit>;

// GET /v2/prices-history: the price history of one outcome token.
using ListPricesHistory =
    PagedRoute<"/v2/prices-history", records::PricePoint, start::Text<"token_id">, f::TimeRange,
               f::Interval<f::common::PricesInterval>, f::Buckets, f::Limit>;

// GET /v2/oi: open interest per market, or one global row without conditions.
using GetOpenInterest =
    EnvelopedRoute<"/v2/oi", std::vector<records::OpenInterest>, start::Unkeyed, f::Conditions>;

// GET /v2/live-volume: the live volume of events.
using GetLiveVolume =
    EnvelopedRoute<"/v2/live-volume", records::LiveVolume, start::List<"event_id">>;

// GET /v2/resolutions: how markets resolved.
using GetResolutions =
    EnvelopedRoute<"/v2/resolutions", std::vector<records::Resolution>, start::Resolved>;

}  // namespace tessivar_data::v2::api::markets
