/*
 * Checks the v2 routes of the Data API client: the path and query pairs each request builder
 * makes, that builders are independent and can be driven through member pointers, how each route
 * decodes its answer's shape, and how a v2 error body becomes the v2 error. `describe` renders a
 * builder as text. For paged builders it also sends the request to a shared fake server and reads
 * the cursor back from the one target that server recorded. The decoding and error tests each
 * start their own FakeData so every path can be given its own canned answer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "fake_data.hpp"
#include "run.hpp"
#include "tessivar_data/client.hpp"
#include "tessivar_data/v2/client.hpp"

namespace {

using namespace test_support;
namespace asio = boost::asio;
using tessivar_data::types::SortDirection;
using tessivar_data::v2::DataV2;
namespace boards = tessivar_data::v2::api::boards;
namespace feeds = tessivar_data::v2::api::feeds;
namespace markets = tessivar_data::v2::api::markets;
namespace service = tessivar_data::v2::api::service;
namespace wallet = tessivar_data::v2::api::wallet;
namespace common = tessivar_data::v2::types::common;
using common::PositionAnchor;
using common::ResolutionsBy;

// Where the described builders go. A paged builder keeps its cursor apart from its
// pairs, so the cursor shows only in what it sends: the last pair.
FakeData& wire() {
    // Function-local static: built on the first call and shared by every test that uses
    // `route_set`'s default URL. `describe` clears it before each send, so its targets come from
    // one request only.
    static FakeData server;
    return server;
}

// "GET path k=v&k=v", then " cursor=C" for a paged builder that sends a cursor.
template <class Builder>
std::string describe(Builder builder) {
    // Pairs are written in the order the builder holds them and with no escaping, which is why
    // "title=A b" keeps its space.
    std::string out = "GET " + builder.path();
    for (std::size_t i = 0; i < builder.query_pairs().size(); ++i) {
        const auto& [key, value] = builder.query_pairs()[i];
        // The first pair follows a space and later ones follow '&'. With no pairs the text stays
        // "GET path"; pairs {user,W},{limit,3} give "GET /v2/activity/combos user=W&limit=3".
        out += (i == 0 ? " " : "&") + key + "=" + value;
    }
    // Only builders that declare `row_type` count as paged. Their cursor is not among
    // `query_pairs`, so the request has to be sent to see it.
    if constexpr (requires { typename Builder::row_type; }) {
        // Without this clear, targets from earlier sends would break the one-target check below.
        wire().clear();
        (void)run(std::move(builder).send());
        const auto sent = wire().targets();
        // Any count other than one is put into the text, so the expectation fails and shows the
        // count instead of indexing an empty list.
        if (sent.size() != 1) return out + " (sent " + std::to_string(sent.size()) + ")";
        // The cursors described here need no escaping.
        const std::string last = sent[0].substr(sent[0].find_last_of("?&") + 1);
        // An empty cursor still shows, as "cursor=", as in the combos case.
        if (last.starts_with("cursor=")) out += " " + last;
    }
    return out;
}

// The v2 routes of a Data API client; no connection is opened until something is sent.
DataV2 route_set(std::string url = wire().url()) {
    // The default URL points at the shared `wire()` server. The decoding tests pass their own
    // server's URL instead.
    auto api = tessivar_data::client::DataApi::builder();
    api.base_url = std::move(url);
    return std::move(api).build()->v2();
}

// Each case builds its request inside a lambda that runs in the loop below, after `SCOPED_TRACE`.
// The expected string is what `describe` must return, cursor included for paged routes.
TEST(V2Routes, EachRouteHasItsPathAndPairsInOrder) {
    const DataV2 v2 = route_set();
    // `from_str` keeps the text as given: "TRADE" and "trade" are both sent unchanged, as
    // "type=TRADE,trade".
    const auto trade = common::ActivityType::from_str("TRADE");
    const auto lower = common::ActivityType::from_str("trade");
    // A NaN filter amount is sent as the text "NaN".
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        // `std::function` lets lambdas with different captures sit in one array.
        std::function<std::string()> built;
        const char* expected;
    };
    const Case cases[] = {
        // Feeds: every setter of activity in the bindings' order; a repeated setter
        // repeats its pair; the cursor stays apart, whenever it was set.
        {[&] {
             // Cursor is set twice and only "C" is sent, at the end. The repeated `limit` yields
             // two pairs, 0 then 50. The empty `event_ids` adds nothing, and `false` is still
             // sent.
             return describe(v2.request<feeds::ListActivity>("W")
                                 .cursor("first")
                                 .types({trade, lower})
                                 .conditions({"c1", "c2"})
                                 .event_ids({})
                                 .side(common::TradeSide::from_str("SELL"))
                                 .start(-1)
                                 .end(5)
                                 .sort_by(common::ActivitySortBy::Timestamp)
                                 .sort_direction(SortDirection::Desc)
                                 .exclude_deposits_withdrawals(false)
                                 .limit(0)
                                 .limit(50)
                                 .cursor("C"));
         },
         "GET /v2/activity user=W&type=TRADE,trade&condition=c1,c2&side=SELL&start=-1&end=5&"
         "sort_by=TIMESTAMP&sort_direction=DESC&exclude_deposits_withdrawals=false&limit=0&"
         "limit=50 cursor=C"},
        {[&] {
             // An empty user still gives "user=". A list holding only an empty type adds nothing,
             // and neither does the empty list after it. The lowercase side "buy" is sent as
             // given.
             return describe(v2.request<feeds::ListActivity>("")
                                 .types({common::ActivityType::from_str("")})
                                 .types({})
                                 .side(common::TradeSide::from_str("buy")));
         },
         "GET /v2/activity user=&side=buy"},
        {[&] {
             // `conditions({""})` adds no pair, unlike `{"", ""}` in the trades case, which sends
             // "condition=,". The empty cursor is still sent.
             return describe(
                 v2.request<feeds::ListComboActivity>("W").conditions({""}).limit(3).cursor(""));
         },
         "GET /v2/activity/combos user=W&limit=3 cursor="},
        {[&] {
             // Each `filter_amount` call adds its own pair. 5.0 is written as "5", 1e21 as its
             // full digits, -0.0 keeps its sign and NaN becomes "NaN". An empty side sends
             // "side=", and the largest 32-bit limit is sent in full.
             return describe(v2.request<feeds::ListTrades>()
                                 .user("0xA")
                                 .conditions({"", ""})
                                 .event_ids({"e"})
                                 .side(common::TradeSide::from_str(""))
                                 .taker_only(true)
                                 .filter_type(common::FilterType::Cash)
                                 .filter_amount(5.0)
                                 .filter_amount(0.1)
                                 .filter_amount(1e21)
                                 .filter_amount(-0.0)
                                 .filter_amount(nan)
                                 .start(0)
                                 .end(-9)
                                 .limit(4294967295u));
         },
         "GET /v2/trades user=0xA&condition=,&event_id=e&side=&taker_only=true&filter_type=CASH&"
         "filter_amount=5&filter_amount=0.1&filter_amount=1000000000000000000000&"
         "filter_amount=-0&filter_amount=NaN&start=0&end=-9&limit=4294967295"},
        // Wallet.
        {[&] {
             // Enum setters send their wire names: Tokens as TOKENS and TotalPnl as TOTAL_PNL. The
             // status text stays lowercase as given.
             return describe(v2.request<wallet::ListPositions>({PositionAnchor::User{"W"}})
                                 .status(common::PositionStatus::from_str("closed"))
                                 .event_ids({"e1", "e2"})
                                 .title("A b")
                                 .filter_type(common::FilterType::Tokens)
                                 .filter_amount(2.5)
                                 .include_archived(true)
                                 .sort_by(common::PositionSortBy::TotalPnl)
                                 .sort_direction(SortDirection::Asc)
                                 .start(1)
                                 .end(2)
                                 .limit(10));
         },
         "GET /v2/positions user=W&status=closed&event_id=e1,e2&title=A b&filter_type=TOKENS&"
         "filter_amount=2.5&include_archived=true&sort_by=TOTAL_PNL&sort_direction=ASC&start=1&"
         "end=2&limit=10"},
        {[&] {
             // The condition anchor's text is sent as one value, commas included, and no user pair
             // is added.
             return describe(v2.request<wallet::ListPositions>({PositionAnchor::Condition{"a,b"}}));
         },
         "GET /v2/positions condition=a,b"},
        {[&] {
             // An empty condition list adds no pair, so only the user is sent; the next case shows
             // a non-empty list joined by commas.
             return describe(
                 v2.request<wallet::ListPositions>({PositionAnchor::UserInConditions{"W", {}}}));
         },
         "GET /v2/positions user=W"},
        {[&] {
             return describe(v2.request<wallet::ListPositions>(
                                   {PositionAnchor::UserInConditions{"W", {"c1", "c2"}}})
                                 .limit(1));
         },
         "GET /v2/positions user=W&condition=c1,c2&limit=1"},
        {[&] {
             // Repeated statuses are kept as OPEN,OPEN. The later empty `statuses` call adds
             // nothing, and a negative `updated_before` is passed through.
             return describe(v2.request<wallet::ListComboPositions>("W")
                                 .conditions({"c"})
                                 .statuses({common::ComboPositionStatus::Open,
                                            common::ComboPositionStatus::Open,
                                            common::ComboPositionStatus::ResolvedWin})
                                 .statuses({})
                                 .sort_by(common::ComboPositionSortBy::Updated)
                                 .sort_direction(SortDirection::Desc)
                                 .updated_after(1)
                                 .updated_before(-2)
                                 .limit(5));
         },
         "GET /v2/positions/combos user=W&condition=c&status=OPEN,OPEN,RESOLVED_WIN&"
         "sort_by=UPDATED&sort_direction=DESC&updated_after=1&updated_before=-2&limit=5"},
        {[&] {
             // The empty `conditions` call adds nothing, so only the second call gives a pair.
             return describe(v2.request<wallet::GetValue>("W").conditions({}).conditions({"c"}));
         },
         "GET /v2/value user=W&condition=c"},
        {[&] {
             // Interval and fidelity are sent in their short forms, 12h and 18h.
             return describe(v2.request<wallet::GetUserPnl>("W")
                                 .interval(common::PnlInterval::TwelveHours)
                                 .fidelity(common::PnlFidelity::EighteenHours));
         },
         "GET /v2/user-pnl user=W&interval=12h&fidelity=18h"},
        {[&] { return describe(v2.request<wallet::GetUserStats>("")); },
         "GET /v2/user-stats user="},
        {[&] { return describe(v2.request<wallet::GetUserVolume>("W").start(1).end(2)); },
         "GET /v2/user-volume user=W&start=1&end=2"},
        {[&] { return describe(v2.request<wallet::GetApprovals>("W")); },
         "GET /v2/approvals user=W"},
        // Boards: one path serves the board and one wallet's standing.
        {[&] {
             // The `board` setter sends its value under the key `sort_by`. The category's spaces
             // are sent unescaped.
             return describe(v2.request<boards::ListLeaderboard>()
                                 .time_period(common::TimePeriod::Week)
                                 .category("sports AND more")
                                 .board(common::LeaderboardBoard::Volume)
                                 .limit(7));
         },
         "GET /v2/leaderboard time_period=week&category=sports AND more&sort_by=VOLUME&limit=7"},
        {[&] {
             // The standing of one wallet uses the same path as the board, with `user` as the
             // first pair.
             return describe(v2.request<boards::GetLeaderboardUser>("W")
                                 .time_period(common::TimePeriod::All)
                                 .category("crypto"));
         },
         "GET /v2/leaderboard user=W&time_period=all&category=crypto"},
        {[&] {
             return describe(v2.request<boards::ListBuildersLeaderboard>()
                                 .time_period(common::TimePeriod::Day)
                                 .limit(1));
         },
         "GET /v2/builders/leaderboard time_period=day&limit=1"},
        {[&] {
             // `interval` here takes a TimePeriod, so Week is sent as "week".
             return describe(v2.request<boards::GetBuilderVolume>()
                                 .interval(common::TimePeriod::Week)
                                 .limit(2));
         },
         "GET /v2/builders/volume interval=week&limit=2"},
        {[&] {
             // An empty category is still sent, as "category=".
             return describe(v2.request<boards::ListBiggestWinners>()
                                 .time_period(common::TimePeriod::Month)
                                 .category("")
                                 .limit(3));
         },
         "GET /v2/biggest-winners time_period=month&category=&limit=3"},
        // Markets.
        {[&] { return describe(v2.request<markets::ListHolders>({})); }, "GET /v2/holders"},
        {[&] {
             // Two empty conditions give "condition=,", while an empty list, in the case above,
             // gives no pair at all.
             return describe(v2.request<markets::ListHolders>({"", ""}));
         },
         "GET /v2/holders condition=,"},
        {[&] {
             return describe(v2.request<markets::ListHolders>({"c1", "c2"})
                                 .min_balance(0.5)
                                 .include_pnl(false)
                                 .limit(9));
         },
         "GET /v2/holders condition=c1,c2&min_balance=0.5&include_pnl=false&limit=9"},
        {[&] {
             // A negative `as_of` is passed through unchanged.
             return describe(v2.request<markets::ListPricesHistory>("T")
                                 .start(1)
                                 .end(2)
                                 .interval(common::PricesInterval::OneHour)
                                 .bucket_seconds(60)
                                 .as_of(-3)
                                 .limit(100));
         },
         "GET /v2/prices-history token_id=T&start=1&end=2&interval=1h&bucket_seconds=60&as_of=-3&"
         "limit=100"},
        {[&] { return describe(v2.request<markets::ListPricesHistory>("")); },
         "GET /v2/prices-history token_id="},
        {[&] { return describe(v2.request<markets::GetOpenInterest>()); }, "GET /v2/oi"},
        {[&] { return describe(v2.request<markets::GetOpenInterest>().conditions({"c"})); },
         "GET /v2/oi condition=c"},
        {[&] { return describe(v2.request<markets::GetLiveVolume>({})); }, "GET /v2/live-volume"},
        {[&] {
             return describe(v2.request<markets::GetLiveVolume>({"1", "2"}));
         },
         "GET /v2/live-volume event_id=1,2"},
        {[&] {
             // An empty question id is still sent, while the empty condition list in the next case
             // sends nothing.
             return describe(v2.request<markets::GetResolutions>({ResolutionsBy::QuestionId{""}}));
         },
         "GET /v2/resolutions question_id="},
        {[&] {
             return describe(v2.request<markets::GetResolutions>({ResolutionsBy::Conditions{{}}}));
         },
         "GET /v2/resolutions"},
        {[&] {
             return describe(
                 v2.request<markets::GetResolutions>({ResolutionsBy::Conditions{{"a", "b"}}}));
         },
         "GET /v2/resolutions condition=a,b"},
        {[&] {
             // A list holding only one empty event id adds no pair.
             return describe(v2.request<markets::GetResolutions>({ResolutionsBy::EventIds{{""}}}));
         },
         "GET /v2/resolutions"},
        {[&] {
             return describe(v2.request<markets::GetResolutions>({ResolutionsBy::EventIds{{"e"}}}));
         },
         "GET /v2/resolutions event_id=e"},
        // Service.
        {[&] { return describe(v2.request<service::GetStatus>()); }, "GET /v2/status"},
    };
    for (const Case& c : cases) {
        // Tagging each case with its expected text shows which case failed.
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.built(), c.expected);
    }
}

// Two builders from one route set must not share query state: setting limit and cursor on `first`
// must leave `second` bare.
TEST(V2Routes, BuildersOfOneRouteSetAreIndependent) {
    const DataV2 v2 = route_set();
    auto first = v2.request<feeds::ListActivity>("W");
    auto second = v2.request<feeds::ListActivity>("W");
    first.limit(1).cursor("c");
    // `describe` takes its builder by value, so both builders are copied in and stay usable;
    // `second` is checked before `first`.
    EXPECT_EQ(describe(second), "GET /v2/activity user=W");
    EXPECT_EQ(describe(first), "GET /v2/activity user=W&limit=1 cursor=c");
}

// The bindings forward each given option to its setter through a member pointer.
template <class Builder, class Setter, class Value>
void forward(Builder& builder, Setter setter, std::optional<Value> value) {
    if (value) (builder.*setter)(std::move(*value));
}

TEST(V2Routes, SettersAreReachedThroughMemberPointers) {
    using tessivar_data::v2::api::feeds::ListTrades;
    auto trades = route_set().request<ListTrades>();
    forward(trades, &ListTrades::user, std::optional<std::string>("W"));
    // An empty optional adds no condition pair.
    forward(trades, &ListTrades::conditions, std::optional<std::vector<std::string>>());
    // `false` still reaches the builder and is sent.
    forward(trades, &ListTrades::taker_only, std::optional(false));
    forward(trades, &ListTrades::limit, std::optional<std::uint32_t>(2));
    // A cursor set through a member pointer still stays apart and shows only in the sent target.
    forward(trades, &ListTrades::cursor, std::optional<std::string>("c"));
    EXPECT_EQ(describe(std::move(trades)),
              "GET /v2/trades user=W&taker_only=false&limit=2 cursor=c");
}

// Each route decodes its own data type: a null `data` names the record it expected.
TEST(V2Routes, EachSendDecodesItsRoutesAnswerShape) {
    // Each route is given a canned answer matching the shape it decodes. A null `data` makes a
    // record route fail with an error that names the struct it expected.
    asio::io_context io;
    FakeData server;
    const DataV2 v2 = route_set(server.url());
    // Paged routes answer with `data` plus a `pagination` object; an empty `data` decodes to zero
    // rows.
    const std::string empty_page =
        R"({"data":[],"pagination":{"limit":0,"offset":0,"has_more":false}})";
    const std::string null_data = R"({"data":null})";
    const std::string empty_list = R"({"data":[]})";
    for (const char* path : {"/v2/activity", "/v2/activity/combos", "/v2/trades", "/v2/positions",
                             "/v2/positions/combos", "/v2/builders/leaderboard",
                             "/v2/biggest-winners", "/v2/holders", "/v2/prices-history"}) {
        // Paged routes, including the builders board, biggest winners, holders and prices history.
        server.answer(path, {200, empty_page});
    }
    // These routes decode a bare list inside `data`.
    for (const char* path : {"/v2/builders/volume", "/v2/oi", "/v2/resolutions"}) {
        server.answer(path, {200, empty_list});
    }
    for (const char* path : {"/v2/value", "/v2/user-pnl", "/v2/user-stats", "/v2/user-volume",
                             "/v2/approvals", "/v2/live-volume", "/v2/status", "/v2/leaderboard"}) {
        // `/v2/leaderboard` gets null here because the trader board shares its path with the
        // single-wallet standing.
        server.answer(path, {200, null_data});
    }

    // "rows=N", "none", "some", "list=N", or the error's text.
    const auto page = [](const auto& result) {
        // Converts each result to a short string so that every case compares as text, whether the
        // route returned rows, a list, an optional record or an error.
        return result ? "rows=" + std::to_string(result->data.size()) : result.error().to_string();
    };
    const auto optional = [](const auto& result) {
        // Result holding an optional: null `data` decodes to "none" for the standing and
        // user-stats routes.
        return result ? (*result ? "some" : "none") : result.error().to_string();
    };
    const auto list = [](const auto& result) {
        return result ? "list=" + std::to_string(result->size()) : result.error().to_string();
    };
    const auto record = [](const auto& result) {
        return result ? std::string("ok") : result.error().to_string();
    };
    // Column 12 is the last character of `null` in {"data":null}, where the decoder stops.
    const auto null_record = [](const char* name) {
        return std::string("Serialization error: invalid type: null, expected struct ") + name +
               " at line 1 column 12";
    };

    struct Case {
        std::string outcome;
        std::string expected;
    };
    // All sends run one after another on the same io_context through `run`.
    const Case cases[] = {
        {page(run(io, v2.request<feeds::ListActivity>("W").send())), "rows=0"},
        {page(run(io, v2.request<feeds::ListComboActivity>("W").send())), "rows=0"},
        {page(run(io, v2.request<feeds::ListTrades>().send())), "rows=0"},
        {page(run(io, v2.request<wallet::ListPositions>({PositionAnchor::User{"W"}}).send())),
         "rows=0"},
        {page(run(io, v2.request<wallet::ListComboPositions>("W").send())), "rows=0"},
        {page(run(io, v2.request<boards::ListBuildersLeaderboard>().send())), "rows=0"},
        {page(run(io, v2.request<boards::ListBiggestWinners>().send())), "rows=0"},
        {page(run(io, v2.request<markets::ListHolders>({"c"}).send())), "rows=0"},
        {page(run(io, v2.request<markets::ListPricesHistory>("T").send())), "rows=0"},
        {list(run(io, v2.request<boards::GetBuilderVolume>().send())), "list=0"},
        {list(run(io, v2.request<markets::GetOpenInterest>().send())), "list=0"},
        {list(
             run(io, v2.request<markets::GetResolutions>({ResolutionsBy::QuestionId{"q"}}).send())),
         "list=0"},
        {optional(run(io, v2.request<wallet::GetUserStats>("W").send())), "none"},
        {optional(run(io, v2.request<boards::GetLeaderboardUser>("W").send())), "none"},
        {record(run(io, v2.request<wallet::GetValue>("W").send())), null_record("PortfolioValue")},
        {record(run(io, v2.request<wallet::GetUserPnl>("W").send())), null_record("UserPnlSeries")},
        {record(run(io, v2.request<wallet::GetUserVolume>("W").send())), null_record("UserVolume")},
        {record(run(io, v2.request<wallet::GetApprovals>("W").send())), null_record("Approvals")},
        {record(run(io, v2.request<markets::GetLiveVolume>({}).send())), null_record("LiveVolume")},
        {record(run(io, v2.request<service::GetStatus>().send())), null_record("ServiceStatus")},
        // The trader board shares its path with the standing, answered here with null.
        {page(run(io, v2.request<boards::ListLeaderboard>().send())),
         "Serialization error: invalid type: null, expected a sequence at line 1 column 12"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        EXPECT_EQ(c.outcome, c.expected);
    }
}

// A 400 body in v2 form must keep its code, message, trace id and parameter, and the Retry-After
// header must be attached to it.
TEST(V2Routes, AV2ErrorBodyBecomesTheV2Error) {
    asio::io_context io;
    FakeData server;
    const DataV2 v2 = route_set(server.url());
    // Retry-After is given as fractional seconds to check that 2.5 is not truncated.
    server.answer("/v2/positions",
                  {400,
                   R"({"error":"bad limit","code":"invalid_request","retryable":false,)"
                   R"("trace_id":"T-9","parameter":"limit"})",
                   {{"Retry-After", "2.5"}}});
    // `limit` returns a reference, so `std::move` makes the builder an rvalue for `send`, as
    // `describe` does.
    auto page = run(
        io,
        std::move(v2.request<wallet::ListPositions>({PositionAnchor::User{"W"}}).limit(0)).send());
    ASSERT_FALSE(page);
    // The message joins the status, code, error text and trace id.
    EXPECT_EQ(page.error().to_string(), "Data API 400 invalid_request: bad limit (trace_id T-9)");
    // `get` gives a pointer to the V2 alternative, or null when the error holds some other form.
    const auto* body = page.error().get<tessivar_data::error::DataApiError::V2>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->parameter, "limit");
    ASSERT_TRUE(body->retry_after);
    EXPECT_EQ(body->retry_after->as_seconds(), 2.5);

    // The walk hands the same error over as its one item.
    const auto walk = v2.request<wallet::ListPositions>({PositionAnchor::User{"W"}}).pages();
    // Each item of the walk holds a result. Here an item is present, and that item holds the
    // error.
    const auto first = run(io, walk.next());
    ASSERT_TRUE(first && !*first);
    EXPECT_TRUE(first->error().is<tessivar_data::error::DataApiError::V2>());
    // After handing over the error the walk ends, so the next call yields nothing.
    EXPECT_FALSE(run(io, walk.next()));
}

}  // namespace
