#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "tessivar_data/types/params.hpp"
#include "tessivar_data/v2/types/common.hpp"

// The filters of the Data API v2 routes, one body each whatever the routes that offer
// it: a setter's name, its query key and its value type. A route lists its filters
// (route.hpp) and its builder derives from each filter's `Of<Builder>`. Every setter
// appends one pair after those already there, or none where a list joins to an empty
// text, and returns the builder.
namespace tessivar_data::v2::api::filters {

namespace common = types::common;

template <class Builder, class Filter>
Builder& builder_of(Filter* filter) {
    return static_cast<Builder&>(*filter);
}

// ---- lists, joined with ","; no pair when the joined text is empty

// "condition": condition ids.
struct Conditions {
    template <class B>
    struct Of {
        B& conditions(std::vector<std::string> ids) {
            return builder_of<B>(this).query_list("condition", ids);
        }
    };
};

// "event_id": event ids.
struct EventIds {
    template <class B>
    struct Of {
        B& event_ids(std::vector<std::string> ids) {
            return builder_of<B>(this).query_list("event_id", ids);
        }
    };
};

// "type": activity kinds, any text of the catch-all included.
struct Types {
    template <class B>
    struct Of {
        B& types(std::vector<common::ActivityType> kinds) {
            return builder_of<B>(this).query_list("type", kinds);
        }
    };
};

// "status": combo position statuses, repeats kept.
struct Statuses {
    template <class B>
    struct Of {
        B& statuses(std::vector<common::ComboPositionStatus> list) {
            return builder_of<B>(this).query_list("status", list);
        }
    };
};

// ---- texts, sent as given (the empty text included)

// "user": a wallet.
struct User {
    template <class B>
    struct Of {
        B& user(std::string wallet) { return builder_of<B>(this).query("user", wallet); }
    };
};

// "title": words of a market title.
struct Title {
    template <class B>
    struct Of {
        B& title(std::string text) { return builder_of<B>(this).query("title", text); }
    };
};

// "category": a board's category, free text.
struct Category {
    template <class B>
    struct Of {
        B& category(std::string text) { return builder_of<B>(this).query("category", text); }
    };
};

// ---- numbers

// "limit": the page size.
struct Limit {
    template <class B>
    struct Of {
        B& limit(std::uint32_t n) { return builder_of<B>(this).query("limit", n); }
    };
};

// "start" and "end": time bounds in seconds.
struct TimeRange {
    template <class B>
    struct Of {
        B& start(std::int64_t t) { return builder_of<B>(this).query("start", t); }
        B& end(std::int64_t t) { return builder_of<B>(this).query("end", t); }
    };
};

// "updated_after" and "updated_before": bounds on the last update, in seconds.
struct UpdatedRange {
    template <class B>
    struct Of {
        B& updated_after(std::int64_t t) { return builder_of<B>(this).query("updated_after", t); }
        B& updated_before(std::int64_t t) { return builder_of<B>(this).query("updated_before", t); }
    };
};

// "filter_type" and "filter_amount": what a minimum counts in, and the minimum.
struct AmountFilter {
    template <class B>
    struct Of {
        B& filter_type(common::FilterType t) { return builder_of<B>(this).query("filter_type", t); }
        B& filter_amount(double amount) {
            return builder_of<B>(this).query("filter_amount", amount);
        }
    };
};

// "min_balance": the smallest balance of a holder.
struct MinBalance {
    template <class B>
    struct Of {
        B& min_balance(double balance) { return builder_of<B>(this).query("min_balance", balance); }
    };
};

// "bucket_seconds" and "as_of": the width of a price bucket, and the instant seen from.
struct Buckets {
    template <class B>
    struct Of {
        B& bucket_seconds(std::uint32_t s) {
            return builder_of<B>(this).query("bucket_seconds", s);
        }
        B& as_of(std::int64_t t) { return builder_of<B>(this).query("as_of", t); }
    };
};

// ---- flags, "true" or "false"

struct TakerOnly {
    template <class B>
    struct Of {
        B& taker_only(bool only) { return builder_of<B>(this).query("taker_only", only); }
    };
};

struct IncludeArchived {
    template <class B>
    struct Of {
        B& include_archived(bool include) {
            return builder_of<B>(this).query("include_archived", include);
        }
    };
};

struct IncludePnl {
    template <class B>
    struct Of {
        B& include_pnl(bool include) { return builder_of<B>(this).query("include_pnl", include); }
    };
};

struct ExcludeDepositsWithdrawals {
    template <class B>
    struct Of {
        B& exclude_deposits_withdrawals(bool exclude) {
            return builder_of<B>(this).query("exclude_deposits_withdrawals", exclude);
        }
    };
};

// ---- enumerations, as their wire texts

// "side": "BUY", "SELL", or any other text as given.
struct Side {
    template <class B>
    struct Of {
        B& side(common::TradeSide s) { return builder_of<B>(this).query("side", s); }
    };
};

// "status": a position status, any text of the catch-all included.
struct Status {
    template <class B>
    struct Of {
        B& status(common::PositionStatus s) { return builder_of<B>(this).query("status", s); }
    };
};

// "sort_by": the sort key of the route, an `E`.
template <class E>
struct SortBy {
    template <class B>
    struct Of {
        B& sort_by(E key) { return builder_of<B>(this).query("sort_by", key); }
    };
};

// "sort_direction": "ASC" or "DESC".
struct SortOrder {
    template <class B>
    struct Of {
        B& sort_direction(tessivar_data::types::SortDirection d) {
            return builder_of<B>(this).query("sort_direction", d);
        }
    };
};

// "sort_by" of the trader board: which board, "PNL" or "VOLUME".
struct Board {
    template <class B>
    struct Of {
        B& board(common::LeaderboardBoard b) { return builder_of<B>(this).query("sort_by", b); }
    };
};

// "time_period": the window of a board.
struct Period {
    template <class B>
    struct Of {
        B& time_period(common::TimePeriod p) { return builder_of<B>(this).query("time_period", p); }
    };
};

// "interval": the window or step of a series, an `E`.
template <class E>
struct Interval {
    template <class B>
    struct Of {
        B& interval(E i) { return builder_of<B>(this).query("interval", i); }
    };
};

// "fidelity": the step of a profit-and-loss series.
struct Fidelity {
    template <class B>
    struct Of {
        B& fidelity(common::PnlFidelity f) { return builder_of<B>(this).query("fidelity", f); }
    };
};

}  // namespace tessivar_data::v2::api::filters
