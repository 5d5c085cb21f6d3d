// The Data API v2 route table: one row per route, in the classes' method order. A paged
// row gives the route's page method and its `iter_` walk.
#include <functional>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "clients/data_v2/checks.hpp"
#include "clients/data_v2/classes.hpp"
#include "clients/data_v2/page.hpp"
#include "clients/data_v2/page_stream.hpp"
#include "frame/record.hpp"
#include "frame/route.hpp"
#include "tessivar_data/client.hpp"
#include "tessivar_data/v2/client.hpp"

namespace tessivar_py::clients::data_v2 {

// Builds the handle that every object of the v2 classes holds: a new const DataV2 made from what
// `api.v2()` returns, owned through a shared pointer, so all copies of the handle reach that one
// route set. The first argument to `frame::routes` below dereferences `ns.routes` on every call,
// so a handle whose pointer is empty must never reach a method.
DataV2Handle route_set(const tessivar_data::client::DataApi& api) {
    // The route set is held const, so a row can start requests on it only through const members of
    // DataV2, such as the `request<Route>` template that `new_request` calls.
    return DataV2Handle{std::make_shared<const tessivar_data::v2::DataV2>(api.v2())};
}

namespace {

using namespace frame;
using tessivar_data::v2::DataV2;
namespace common = tessivar_data::v2::types::common;
namespace boards = tessivar_data::v2::api::boards;
namespace feeds = tessivar_data::v2::api::feeds;
namespace markets = tessivar_data::v2::api::markets;
namespace service = tessivar_data::v2::api::service;
namespace wallet = tessivar_data::v2::api::wallet;

// What a v2 answer becomes: a page a `v2.Page` (its rows objects of their record
// class), a record, list of records or optional record its record objects.
struct V2Answer {
    // Chosen for a page answer. If `to_python_records` also accepts a `Page<Row>`, both overloads
    // match, and partial ordering picks this one because it is the more specialized template.
    template <class Row>
    PageValue operator()(tessivar_data::v2::envelope::Page<Row> page) const {
        // This is the same `page_value` that `PageStream::WalkOf` applies to each page it pulls
        // off an `iter_` walk. A page method's single answer and each page its walk yields are
        // therefore the same kind of value.
        return page_value(std::move(page));
    }
    // Handles every other answer. The trailing return type drops this overload whenever
    // `frame::to_python_records` cannot take a `T`. An answer type that is neither a page nor
    // accepted there then leaves no viable overload, so the row fails to compile instead of
    // failing at call time.
    template <class T>
    auto operator()(T answer) const -> decltype(frame::to_python_records(std::move(answer))) {
        // The answer is taken by value and moved into the conversion. This overload's result type
        // is whatever the conversion returns for `T`.
        return frame::to_python_records(std::move(answer));
    }
};

// What a page walk becomes: the page iterator of the method's form.
struct V2Walk {
    // Turns an `iter_` method's walk into its Python iterator. `PageStream::erase` hides the row
    // type behind `PageStream::Walk`, so only `WalkOf<Row>` is compiled per row type, while
    // `make_page_iterator` and the stream's stepping code serve every paged route. `form` decides
    // whether the result is a `PageIterator` or a `PageIteratorSync`. The rules of
    // `make_page_iterator` carry over here: it is called with the lock held, and a failure comes
    // back as a null Ref.
    template <class Row>
    frame::Ref operator()(frame::Form form, tessivar_data::v2::envelope::PageWalk<Row> walk) const {
        // The walk is moved into the new stream, which owns it from here on. Building the iterator
        // requests no page; the first request goes out only when the iterator takes its first
        // step.
        return make_page_iterator(form, PageStream::erase(std::move(walk)));
    }
};

// The rows of the v2 route table (see frame/route.hpp): each request is built whole by
// the call, every argument check included, on the object's route set.
constexpr auto route =
    frame::routes([](const DataV2Handle& ns) -> const DataV2& { return *ns.routes; }, V2Answer{})
        .built_at_call(V2Walk{});

// The start of a row: the route set's request of `Route`, for the key its alias
// declares (the row's positional arguments, or the selector a check made of them).
template <class Route>
constexpr auto new_request =
    [](const DataV2& v2, auto... key) { return v2.request<Route>(std::move(key)...); };

// The start of a route asked in one of several ways: `check` turns the given arguments
// into the route set's selector, before any other argument is looked at, and `start`
// makes the request from it; the check's refusal is the call's.
template <class Check, class Start>
constexpr auto selected(Check check, Start start) {
    // Returns a start shaped like `new_request<Route>`: it takes the route set and the row's
    // arguments, but passes those arguments to `check` first. `check` and `start` are captured by
    // value, so the lambda needs nothing outside itself and can sit in the constexpr table
    // `v2_methods`.
    return [check, start](const DataV2& v2, auto... given) {
        // The code needs only three things from `key`: it tests true on success, `*key` gives the
        // selector, and `key.error()` gives the refusal.
        auto key = check(std::move(given)...);
        using Built =
            Outcome<std::invoke_result_t<Start, const DataV2&, decltype(std::move(*key))>>;
        // A lambda's return type is deduced only if every return has the same type. The refusal is
        // therefore wrapped in `Built`, the Outcome of what `start` returns, with the check's
        // error moved in unchanged. On this path `start` is never called, so no request is made.
        if (!key) return Built(std::unexpect, std::move(key.error()));
        // With a selector, `start` builds the request from the route set and the moved selector,
        // and its result becomes the Outcome's value. For example, in the `resolutions` row a
        // selector accepted by `resolution_key` goes to `v2.request<markets::GetResolutions>` as
        // its only key argument.
        return Built(std::invoke(start, v2, std::move(*key)));
    };
}

// clang-format off
constexpr auto v2_methods = methods<DataV2Handle>(
    route("approvals",
          docstring("`GET /v2/approvals`: a wallet's Polygon token and operator approvals."),
          new_request<wallet::GetApprovals>,
          positional<arg::Text>("user")),
    route("user_pnl",
          docstring("`GET /v2/user-pnl`: a wallet's cumulative PnL series. Not the same series "
                    "as `data.pnl()`."),
          new_request<wallet::GetUserPnl>,
          positional<arg::Text>("user"),
          keyword<arg::Text>("interval", &wallet::GetUserPnl::interval)
              .at_call(choice<common::PnlInterval>("interval")),
          keyword<arg::Text>("fidelity", &wallet::GetUserPnl::fidelity)
              .at_call(choice<common::PnlFidelity>("fidelity"))),
    route("user_volume",
          docstring("`GET /v2/user-volume`: a wallet's traded volume over a whole-day window."),
          new_request<wallet::GetUserVolume>,
          positional<arg::Text>("user"),
          keyword<arg::I64>("start", &wallet::GetUserVolume::start),
          keyword<arg::I64>("end", &wallet::GetUserVolume::end)),
    route("value",
          docstring("`GET /v2/value`: a wallet's portfolio value in USDC."),
          new_request<wallet::GetValue>,
          positional<arg::Text>("user"),
          keyword<arg::TextList>("conditions", &wallet::GetValue::conditions)),
    route("live_volume",
          docstring("`GET /v2/live-volume`: taker volume per market under these Gamma events."),
          new_request<markets::GetLiveVolume>,
          positional<arg::TextList>("event_ids")),
    route("status",
          docstring("`GET /v2/status`: how fresh the served data is. This is not a liveness "
                    "check."),
          new_request<service::GetStatus>),
    route("user_stats",
          docstring("`GET /v2/user-stats`: a wallet's profile card, or None for a wallet the API "
                    "does not know."),
          new_request<wallet::GetUserStats>,
          positional<arg::Text>("user")),
    route("leaderboard_user",
          docstring("`GET /v2/leaderboard`: one wallet's standing on both boards, or None for a "
                    "wallet the API does not know."),
          new_request<boards::GetLeaderboardUser>,
          positional<arg::Text>("user"),
          keyword<arg::Text>("time_period", &boards::GetLeaderboardUser::time_period)
              .at_call(choice<common::TimePeriod>("time_period")),
          keyword<arg::Text>("category", &boards::GetLeaderboardUser::category)),
    route("open_interest",
          docstring("`GET /v2/oi`: open interest per market; one GLOBAL row without "
                    "`conditions`."),
          new_request<markets::GetOpenInterest>,
          keyword<arg::TextList>("conditions", &markets::GetOpenInterest::conditions)),
    route("resolutions",
          docstring("`GET /v2/resolutions`: resolution state, by exactly one of `question_id`, "
                    "`conditions` or `event_ids`."),
          selected(resolution_key, new_request<markets::GetResolutions>),
          keyword<arg::Text>("question_id"),
          keyword<arg::TextList>("conditions"),
          keyword<arg::TextList>("event_ids")),
    route("builder_volume",
          docstring("`GET /v2/builders/volume`: builder volume per time bucket."),
          new_request<boards::GetBuilderVolume>,
          keyword<arg::Text>("interval", &boards::GetBuilderVolume::interval)
              .at_call(choice<common::TimePeriod>("interval")),
          keyword<arg::U32>("limit", &boards::GetBuilderVolume::limit)),
    route.paged<"positions">(
          docstring("`GET /v2/positions`: positions for a wallet (`user`), one market "
                    "(`conditions` of one id), or a wallet in some markets (both)."),
          selected(position_anchor, new_request<wallet::ListPositions>),
          keyword<arg::Text>("user"),
          keyword<arg::TextList>("conditions"),
          keyword<arg::Text>("status", &wallet::ListPositions::status)
              .at_call(lenient<common::PositionStatus>),
          keyword<arg::TextList>("event_ids", &wallet::ListPositions::event_ids),
          keyword<arg::Text>("title", &wallet::ListPositions::title),
          keyword<arg::Text>("filter_type", &wallet::ListPositions::filter_type)
              .at_call(choice<common::FilterType>("filter_type")),
          keyword<arg::F64>("filter_amount", &wallet::ListPositions::filter_amount),
          keyword<arg::Bool>("include_archived", &wallet::ListPositions::include_archived),
          keyword<arg::Text>("sort_by", &wallet::ListPositions::sort_by)
              .at_call(choice<common::PositionSortBy>("sort_by")),
          keyword<arg::Text>("sort_direction", &wallet::ListPositions::sort_direction)
              .at_call(direction),
          keyword<arg::I64>("start", &wallet::ListPositions::start),
          keyword<arg::I64>("end", &wallet::ListPositions::end),
          keyword<arg::U32>("limit", &wallet::ListPositions::limit),
          keyword<arg::Text>("cursor", &wallet::ListPositions::cursor)),
    route.paged<"combo_positions">(
          docstring("`GET /v2/positions/combos`: a wallet's combo positions."),
          new_request<wallet::ListComboPositions>,
          positional<arg::Text>("user"),
          keyword<arg::TextList>("conditions", &wallet::ListComboPositions::conditions),
          keyword<arg::TextList>("statuses", &wallet::ListComboPositions::statuses)
              .at_call(choices<common::ComboPositionStatus>("statuses")),
          keyword<arg::Text>("sort_by", &wallet::ListComboPositions::sort_by)
              .at_call(choice<common::ComboPositionSortBy>("sort_by")),
          keyword<arg::Text>("sort_direction", &wallet::ListComboPositions::sort_direction)
              .at_call(direction),
          keyword<arg::I64>("updated_after", &wallet::ListComboPositions::updated_after),
          keyword<arg::I64>("updated_before", &wallet::ListComboPositions::updated_before),
          keyword<arg::U32>("limit", &wallet::ListComboPositions::limit),
          keyword<arg::Text>("cursor", &wallet::ListComboPositions::cursor)),
    route.paged<"activity">(
          docstring("`GET /v2/activity`: a wallet's activity feed."),
          new_request<feeds::ListActivity>,
          positional<arg::Text>("user"),
          keyword<arg::TextList>("types", &feeds::ListActivity::types)
              .at_call(lenient<common::ActivityType>),
          keyword<arg::TextList>("conditions", &feeds::ListActivity::conditions),
          keyword<arg::TextList>("event_ids", &feeds::ListActivity::event_ids),
          keyword<arg::Text>("side", &feeds::ListActivity::side)
              .at_call(lenient<common::TradeSide>),
          keyword<arg::I64>("start", &feeds::ListActivity::start),
          keyword<arg::I64>("end", &feeds::ListActivity::end),
          keyword<arg::Text>("sort_by", &feeds::ListActivity::sort_by)
              .at_call(choice<common::ActivitySortBy>("sort_by")),
          keyword<arg::Text>("sort_direction", &feeds::ListActivity::sort_direction)
              .at_call(direction),
          keyword<arg::Bool>("exclude_deposits_withdrawals",
                             &feeds::ListActivity::exclude_deposits_withdrawals),
          keyword<arg::U32>("limit", &feeds::ListActivity::limit),
          keyword<arg::Text>("cursor", &feeds::ListActivity::cursor)),
    route.paged<"combo_activity">(
          docstring("`GET /v2/activity/combos`: a wallet's combo lifecycle events."),
          new_request<feeds::ListComboActivity>,
          positional<arg::Text>("user"),
          keyword<arg::TextList>("conditions", &feeds::ListComboActivity::conditions),
          keyword<arg::U32>("limit", &feeds::ListComboActivity::limit),
          keyword<arg::Text>("cursor", &feeds::ListComboActivity::cursor)),
    route.paged<"trades">(
          docstring("`GET /v2/trades`: the trade feed, newest first."),
          new_request<feeds::ListTrades>,
          keyword<arg::Text>("user", &feeds::ListTrades::user),
          keyword<arg::TextList>("conditions", &feeds::ListTrades::conditions),
          keyword<arg::TextList>("event_ids", &feeds::ListTrades::event_ids),
          keyword<arg::Text>("side", &feeds::ListTrades::side)
              .at_call(lenient<common::TradeSide>),
          keyword<arg::Bool>("taker_only", &feeds::ListTrades::taker_only),
          keyword<arg::Text>("filter_type", &feeds::ListTrades::filter_type)
              .at_call(choice<common::FilterType>("filter_type")),
          keyword<arg::F64>("filter_amount", &feeds::ListTrades::filter_amount),
          keyword<arg::I64>("start", &feeds::ListTrades::start),
          keyword<arg::I64>("end", &feeds::ListTrades::end),
          keyword<arg::U32>("limit", &feeds::ListTrades::limit),
          keyword<arg::Text>("cursor", &feeds::ListTrades::cursor)),
    route.paged<"holders">(
          docstring("`GET /v2/holders`: top holders per outcome token, for these markets (at "
                    "most 20)."),
          new_request<markets::ListHolders>,
          positional<arg::TextList>("conditions"),
          keyword<arg::F64>("min_balance", &markets::ListHolders::min_balance),
          keyword<arg::Bool>("include_pnl", &markets::ListHolders::include_pnl),
          keyword<arg::U32>("limit", &markets::ListHolders::limit),
          keyword<arg::Text>("cursor", &markets::ListHolders::cursor)),
    route.paged<"prices_history">(
          docstring("`GET /v2/prices-history`: an outcome token's price series."),
          new_request<markets::ListPricesHistory>,
          positional<arg::Text>("token_id"),
          keyword<arg::I64>("start", &markets::ListPricesHistory::start),
          keyword<arg::I64>("end", &markets::ListPricesHistory::end),
          keyword<arg::Text>("interval", &markets::ListPricesHistory::interval)
              .at_call(choice<common::PricesInterval>("interval")),
          keyword<arg::U32>("bucket_seconds", &markets::ListPricesHistory::bucket_seconds),
          keyword<arg::I64>("as_of", &markets::ListPricesHistory::as_of),
          keyword<arg::U32>("limit", &markets::ListPricesHistory::limit),
          keyword<arg::Text>("cursor", &markets::ListPricesHistory::cursor)),
    route.paged<"biggest_winners">(
          docstring("`GET /v2/biggest-winners`: the largest single winning positions in a "
                    "window."),
          new_request<boards::ListBiggestWinners>,
          keyword<arg::Text>("time_period", &boards::ListBiggestWinners::time_period)
              .at_call(choice<common::TimePeriod>("time_period")),
          keyword<arg::Text>("category", &boards::ListBiggestWinners::category),
          keyword<arg::U32>("limit", &boards::ListBiggestWinners::limit),
          keyword<arg::Text>("cursor", &boards::ListBiggestWinners::cursor)),
    route.paged<"builders_leaderboard">(
          docstring("`GET /v2/builders/leaderboard`: builders ranked by volume for a window."),
          new_request<boards::ListBuildersLeaderboard>,
          keyword<arg::Text>("time_period", &boards::ListBuildersLeaderboard::time_period)
              .at_call(choice<common::TimePeriod>("time_period")),
          keyword<arg::U32>("limit", &boards::ListBuildersLeaderboard::limit),
          keyword<arg::Text>("cursor", &boards::ListBuildersLeaderboard::cursor)),
    route.paged<"leaderboard">(
          docstring("`GET /v2/leaderboard`: the trader board. `board` picks PNL or VOLUME; "
                    "volume is in shares, not USDC."),
          new_request<boards::ListLeaderboard>,
          keyword<arg::Text>("time_period", &boards::ListLeaderboard::time_period)
              .at_call(choice<common::TimePeriod>("time_period")),
          keyword<arg::Text>("category", &boards::ListLeaderboard::category),
          keyword<arg::Text>("board", &boards::ListLeaderboard::board)
              .at_call(choice<common::LeaderboardBoard>("board")),
          keyword<arg::U32>("limit", &boards::ListLeaderboard::limit),
          keyword<arg::Text>("cursor", &boards::ListLeaderboard::cursor)));
// clang-format on

std::string class_doc(const char* name) {
    // Picks each class's docstring by its name. `route_classes` names the async class `DataV2` and
    // the sync class `DataV2Sync`, and any name other than `DataV2` gets the sync text. The name
    // is first turned into a `std::string` so that `==` compares characters rather than two
    // pointers.
    return std::string(name) == "DataV2"
               ? "Async Data API v2 routes. Obtain with `DataApi().v2()`."
               : "Sync Data API v2 routes. Obtain with `DataApiSync().v2()`.";
}

}  // namespace

// `constinit` makes the pair constant-initialized, so it is ready before any dynamic initializer
// in another translation unit runs and may use it. Both classes are built from the one table
// `v2_methods`, so they carry the same methods in the same order. Each class gets the docstring
// that `class_doc` returns for its name.
constinit ClassPair<DataV2Handle> route_classes{"DataV2", "DataV2Sync",
                                                pair_spec<v2_methods>(class_doc)};

}  // namespace tessivar_py::clients::data_v2
