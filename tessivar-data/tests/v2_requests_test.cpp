#include <gtest/gtest.h>

#include <atomic>
#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/executor_work_guard.hpp>
#include <boost/asio/thread_pool.hpp>
#include <chrono>
#include <future>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "fake_data.hpp"
#include "run.hpp"
#include "tessivar_data/v2/api/filters.hpp"
#include "tessivar_data/v2/api/route.hpp"
#include "tessivar_data/v2/api/start.hpp"

namespace v2_requests_test {

// The row record of the test routes, with one text member.
struct Row {
    std::string id;
};

}  // namespace v2_requests_test

// Registers Row with the JSON reader and writer under the name "Row" with a single "id" field. The
// specialization must come after Row's definition and before any route reads it.
template <>
inline constexpr auto tessivar_core::json::record_fields<v2_requests_test::Row> =
    fields("Row", field("id", &v2_requests_test::Row::id));

namespace v2_requests_test {
namespace {

using namespace std::chrono_literals;
using namespace test_support;
namespace asio = boost::asio;
using tessivar_data::v2::api::EnvelopedRoute;
using tessivar_data::v2::api::PagedRoute;
using Pairs = FakeData::Pairs;

// A paged route of test rows, and an enveloped one whose data may be missing.
using Rows = PagedRoute<"/v2/rows", Row, tessivar_data::v2::api::start::Unkeyed,
                        tessivar_data::v2::api::filters::Limit>;
using MaybeRow =
    EnvelopedRoute<"/v2/row", std::optional<Row>, tessivar_data::v2::api::start::Unkeyed>;

using Walk = tessivar_data::v2::envelope::PageWalk<Row>;
using Item = Walk::Item;

// Builds the JSON body of a page. For example, ({"a","b"}, "c1") gives
// {"data":[{"id":"a"},{"id":"b"}],"pagination":{"limit":2,"offset":0,"has_more":true,"next_cursor":"c1"}}.
// A missing next cursor is written as null.
std::string page_body(const std::vector<std::string>& ids, std::optional<std::string> next,
                      bool has_more = true) {
    std::string rows;
    for (const auto& id : ids) rows += (rows.empty() ? "" : ",") + ("{\"id\":\"" + id + "\"}");
    return R"({"data":[)" + rows + R"(],"pagination":{"limit":2,"offset":0,"has_more":)" +
           (has_more ? "true" : "false") + R"(,"next_cursor":)" +
           (next ? "\"" + *next + "\"" : "null") + "}}";
}

// Returns the value of the last "cursor" pair, or nullopt when there is none. An empty value
// counts as present, which separates "cursor=" from a request with no cursor.
std::optional<std::string> cursor_of(const Pairs& pairs) {
    std::optional<std::string> cursor;
    for (const auto& [k, v] : pairs) {
        if (k == "cursor") cursor = v;
    }
    return cursor;
}

// "page a,b", the error's text, or "end".
std::string describe(const std::optional<Item>& item) {
    // nullopt means the walk has ended. An item holding an error is shown by its text.
    if (!item) return "end";
    if (!*item) return (*item).error().to_string();
    std::string out = "page";
    // A space goes before the first id and a comma between later ones. An empty page gives "page",
    // and a row with an empty id gives "page ".
    for (const Row& row : (*item)->data) out += (out == "page" ? " " : ",") + row.id;
    return out;
}

class V2Requests : public testing::Test {
  protected:
    // First, so that it outlives every client a test makes.
    asio::io_context io;

    // Runs the task to completion on io through the run helper.
    template <class T>
    T await(asio::awaitable<T> task) {
        return run(io, std::move(task));
    }

    // Pulls `n` items in a row.
    std::vector<std::string> pull(const Walk& walk, int n) {
        // Each next() is awaited before the following one starts, so the pulls never overlap.
        return await([&]() -> asio::awaitable<std::vector<std::string>> {
            std::vector<std::string> out;
            for (int i = 0; i < n; ++i) out.push_back(describe(co_await walk.next()));
            co_return out;
        }());
    }
};

// A server that answers each cursor (none: "") from a map of cursor -> (rows, next).
struct Pages {
    // A cursor maps to the ids of its page and the next cursor, or to nullopt for the last page.
    std::map<std::string, std::pair<std::vector<std::string>, std::optional<std::string>>>
        by_cursor;
    FakeData::Answer operator()(const std::string&, const Pairs& pairs) const {
        // A request without a cursor is looked up under "". An unknown cursor gets a 500.
        auto it = by_cursor.find(cursor_of(pairs).value_or(""));
        if (it == by_cursor.end()) return {500, "no such page"};
        // has_more is always false here. The walk below still follows next_cursor, so it ends only
        // when that cursor is absent.
        return {200, page_body(it->second.first, it->second.second, false)};
    }
};

TEST_F(V2Requests, FollowsTheCursorUntilAPageHasNone) {
    FakeData server;
    Rows rows(server.client());
    // Only the last cursor set is sent, and it is sent after the limit. Here "" replaces
    // "ignored".
    rows.cursor("ignored").limit(2).cursor("");
    // The empty cursor counts: the first request carries it, last.
    server.script(
        Pages{{{"", {{"a", "b"}, "c1"}}, {"c1", {{}, "c2"}}, {"c2", {{"c"}, std::nullopt}}}});
    // pages() consumes the route.
    const Walk walk = std::move(rows).pages();
    EXPECT_TRUE(server.targets().empty());  // nothing sent before the first pull

    // Page c1 has no rows and gives "page". Pulls after the end keep returning "end" without
    // sending anything, as the three targets show.
    EXPECT_EQ(pull(walk, 5),
              (std::vector<std::string>{"page a,b", "page", "page c", "end", "end"}));
    EXPECT_EQ(server.targets(),
              (std::vector<std::string>{"/v2/rows?limit=2&cursor=", "/v2/rows?limit=2&cursor=c1",
                                        "/v2/rows?limit=2&cursor=c2"}));
}

// A page is an error only when its next cursor equals the cursor its own request carried, compared
// exactly. Cycles over several pages go on indefinitely, as the A, B, A case shows with five pulls
// and five requests. The first row fails on its first request. The second fails on its second: the
// page fetched without a cursor answers "", and the request carrying "" is answered with "" again.
TEST_F(V2Requests, EndsWithThePaginationErrorOnlyWhenAPageRepeatsItsOwnCursor) {
    struct Case {
        const char* name;
        std::optional<std::string> start;
        Pages pages;
        int pulls;
        std::vector<std::string> items;
        std::size_t requests;
    };
    const std::string repeated = "Pagination error: server returned the cursor it was sent: ";
    const Case cases[] = {
        {"builder cursor answered with itself",
         "C",
         {{{"C", {{"a"}, "C"}}}},
         2,
         {repeated + "C", "end"},
         1},
        {"first page may carry anything",
         std::nullopt,
         {{{"", {{"a"}, ""}}}},
         3,
         {"page a", repeated, "end"},
         2},
        {"A, B, A again is no repeat",
         std::nullopt,
         {{{"", {{"0"}, "A"}}, {"A", {{"1"}, "B"}}, {"B", {{"2"}, "A"}}}},
         5,
         {"page 0", "page 1", "page 2", "page 1", "page 2"},
         5},
        {"letter case and blanks make other cursors",
         std::nullopt,
         {{{"", {{"0"}, "c"}},
           {"c", {{"1"}, "C"}},
           {"C", {{"2"}, "C "}},
           {"C ", {{"3"}, std::nullopt}}}},
         5,
         {"page 0", "page 1", "page 2", "page 3", "end"},
         4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeData server;
        server.script(c.pages);
        Rows rows(server.client());
        // Only cases with a start cursor set one on the builder.
        if (c.start) rows.cursor(*c.start);
        EXPECT_EQ(pull(std::move(rows).pages(), c.pulls), c.items);
        EXPECT_EQ(server.targets().size(), c.requests);
    }
}

TEST_F(V2Requests, AFailedStepIsTheLastItem) {
    struct Case {
        const char* name;
        FakeData::Answer second;
        std::string error;
    };
    const Case cases[] = {
        {"server error, not retried", {503, "down"}, "API error: 503 - down"},
        {"one bad row fails the page",
         {200,
          R"({"data":[{"id":"x"},{"id":7}],"pagination":{"limit":1,"offset":0,"has_more":true}})"},
         "Serialization error: invalid type: integer `7`, expected a string at line 1 column 27"},
        {"not a page",
         {200, "[]"},
         "Serialization error: invalid length 0, expected struct Page with 2 elements at line 1 "
         "column 2"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        FakeData server;
        // The first request has no cursor and gets a page pointing to c1. Every later request gets
        // the case's answer.
        server.script([&](const std::string&, const Pairs& pairs) {
            if (!cursor_of(pairs)) return FakeData::Answer{200, page_body({"a"}, "c1")};
            return c.second;
        });
        // The failure is the second item, and the walk ends after it with no further request. The
        // 503 is not retried, so two targets are recorded. Column 27 is the 7 in
        // `{"data":[{"id":"x"},{"id":7`. "[]" is read as the array form of Page, which has two
        // elements.
        EXPECT_EQ(pull(Rows(server.client()).pages(), 4),
                  (std::vector<std::string>{"page a", c.error, "end", "end"}));
        EXPECT_EQ(server.targets().size(), 2u);
    }
}

TEST_F(V2Requests, EveryPageHasTheWholeRetryBudget) {
    FakeData server;
    std::map<std::string, int> calls;
    std::mutex mutex;
    // Counts attempts per cursor under a mutex. Each page gets three 429s before its 200, so two
    // pages take eight requests. The first page's row has an empty id, hence "page ".
    server.script([&](const std::string&, const Pairs& pairs) {
        const std::string cursor = cursor_of(pairs).value_or("");
        std::lock_guard lock(mutex);
        // Three 429s before each page: the most that the retry settings allow.
        if (++calls[cursor] <= 3) return FakeData::Answer{429, "slow down"};
        return FakeData::Answer{
            200, page_body({cursor}, cursor.empty() ? "c1" : std::optional<std::string>())};
    });
    EXPECT_EQ(pull(Rows(server.client()).pages(), 3),
              (std::vector<std::string>{"page ", "page c1", "end"}));
    const auto targets = server.targets();
    ASSERT_EQ(targets.size(), 8u);
    // The cursor pair goes out once per attempt, never piling up.
    EXPECT_EQ(targets[7], "/v2/rows?cursor=c1");
}

TEST_F(V2Requests, ACancelledPullLeavesItsRequestToTheNextPull) {
    // The page comes in while the next pull waits for it, or before that pull starts,
    // when no pull waits for it at all.
    for (const bool next_pull_waits : {true, false}) {
        SCOPED_TRACE(next_pull_waits ? "the next pull waits" : "no pull waits");
        FakeData server;
        // The first page's answer has its last member set to true and is held until
        // server.release(). holding() reports how many answers are being held.
        server.script([](const std::string&, const Pairs& pairs) {
            if (!cursor_of(pairs))
                return FakeData::Answer{200, page_body({"a"}, "c1"), {}, {}, true};
            return FakeData::Answer{200, page_body({"b"}, std::nullopt)};
        });
        const Walk walk = Rows(server.client()).pages();
        std::vector<std::string> out;
        asio::cancellation_signal cancel;
        // The first pull gets a cancellation slot. Its handler records "cancelled" when the pull
        // ends with an exception.
        asio::co_spawn(io, walk.next(),
                       asio::bind_cancellation_slot(cancel.slot(), [&](std::exception_ptr failure,
                                                                       std::optional<Item> item) {
                           out.push_back(failure ? "cancelled" : describe(item));
                       }));
        // restart() is needed because an earlier run may have left io stopped.
        io.restart();
        while (server.holding() == 0) io.run_for(1ms);
        // Cancels the pull while its request is still held at the server.
        cancel.emit(asio::cancellation_type::terminal);
        while (out.empty()) io.run_for(1ms);
        if (!next_pull_waits) {
            server.release();
            // Runs until the walk's request is done: its page is in, and no pull is left.
            io.restart();
            io.run();
        }
        // Three more pulls: the first receives page a from the request of the cancelled pull, then
        // page b, then the end.
        asio::co_spawn(
            io,
            [&]() -> asio::awaitable<void> {
                for (int i = 0; i < 3; ++i) out.push_back(describe(co_await walk.next()));
            },
            asio::detached);
        // Here the release comes only once the new pull is already waiting.
        if (next_pull_waits) server.release();
        // Bounded: a page that never reaches a pull leaves the pulls waiting for good.
        io.restart();
        io.run_for(10s);
        EXPECT_EQ(out, (std::vector<std::string>{"cancelled", "page a", "page b", "end"}));
        // Only two requests were sent: the cancelled pull's request was not sent a second time.
        EXPECT_EQ(server.targets(), (std::vector<std::string>{"/v2/rows", "/v2/rows?cursor=c1"}));
    }
}

TEST_F(V2Requests, DroppingTheWalkAbandonsItsRequestAndPermit) {
    FakeData server;
    server.answer("/v2/rows", {200, page_body({"a"}, std::nullopt), {}, {}, true});
    // A client with a single concurrency permit, so the held request takes the only one.
    auto client = server.client(1);
    // Keeps `run_for` from stopping the context when it runs out of work for a moment.
    auto work = asio::make_work_guard(io);
    {
        const Walk walk = Rows(client).pages();
        asio::cancellation_signal cancel;
        asio::co_spawn(io, walk.next(),
                       asio::bind_cancellation_slot(cancel.slot(), asio::detached));
        while (server.holding() == 0) io.run_for(1ms);
        EXPECT_EQ(client.concurrency()->available_permits(), 0u);
        // The pull is cancelled, but the request it started stays in flight.
        cancel.emit(asio::cancellation_type::terminal);
        io.run_for(5ms);
        // The pull is gone, but the request still holds the one permit.
        EXPECT_EQ(client.concurrency()->available_permits(), 0u);
    }
    while (client.concurrency()->available_permits() == 0) io.run_for(1ms);
    EXPECT_EQ(client.concurrency()->available_permits(), 1u);
}

TEST_F(V2Requests, OverlappingPullsFromSeveralThreadsGetDistinctPages) {
    asio::thread_pool pool(4);  // outlives the client
    FakeData server;
    Pages pages;
    for (int i = 0; i < 8; ++i) {
        // Eight pages chained "" -> c1 -> ... -> c7, where c7 has no next cursor.
        pages.by_cursor[i == 0 ? "" : "c" + std::to_string(i)] = {
            {std::to_string(i)},
            i == 7 ? std::nullopt : std::optional("c" + std::to_string(i + 1))};
    }
    server.script(pages);
    const Walk walk = Rows(server.client()).pages();
    std::vector<std::future<std::optional<Item>>> pulls;
    // Ten pulls start at once on four threads. Each of the eight pages must reach exactly one
    // pull, and the two extra pulls see the end. Eight requests are sent in all.
    for (int i = 0; i < 10; ++i)
        pulls.push_back(asio::co_spawn(pool, walk.next(), asio::use_future));
    std::multiset<std::string> seen;
    for (auto& p : pulls) seen.insert(describe(p.get()));
    EXPECT_EQ(seen, (std::multiset<std::string>{"page 0", "page 1", "page 2", "page 3", "page 4",
                                                "page 5", "page 6", "page 7", "end", "end"}));
    EXPECT_EQ(server.targets().size(), 8u);
    // Waits for the pool's threads before the walk and server go out of scope.
    pool.join();
}

TEST_F(V2Requests, PagedSendPutsTheLastCursorLastAndEnvelopedSendUnwrapsData) {
    FakeData server;
    std::atomic<int> calls = 0;
    server.script([&calls](const std::string& path, const Pairs& pairs) {
        if (path == "/v2/row") return FakeData::Answer{200, R"({"data":null,"x":[{}]})"};
        // A 429 first: the retry sends the cursor pair again.
        if (++calls == 1) return FakeData::Answer{429, ""};
        return FakeData::Answer{200, page_body({"a"}, cursor_of(pairs))};
    });
    Rows rows(server.client());
    // Both limits are kept in order, while only the last cursor is sent, and it is placed last.
    rows.cursor("first").limit(1).cursor("second").limit(2);
    // send() fetches one page. The first attempt gets a 429 and the retry sends the same target.
    auto page = await(std::move(rows).send());
    ASSERT_TRUE(page) << page.error().to_string();
    // Returned as it came, next cursor equal to the one sent included.
    EXPECT_EQ(page->pagination.next_cursor, "second");
    auto none = await(MaybeRow(server.client()).send());
    ASSERT_TRUE(none) << none.error().to_string();
    // A null data member gives an empty optional. The unknown "x" member is skipped.
    EXPECT_FALSE(*none);
    EXPECT_EQ(server.targets(),
              (std::vector<std::string>{"/v2/rows?limit=1&limit=2&cursor=second",
                                        "/v2/rows?limit=1&limit=2&cursor=second", "/v2/row"}));
}

TEST_F(V2Requests, AnEnvelopedSendFailsOnlyAsTheTableSays) {
    struct Case {
        FakeData::Answer answer;
        std::string outcome;
        std::size_t requests;
    };
    // A 201 with a trailing newline still reads. "[]" is read as an Envelope array with one
    // element. In the trailing-characters case, `{"data":null}` fills columns 1 to 13, so the
    // second object starts at column 15. A 503 is sent once. A 429 is tried four times in all, and
    // its error text comes from the body's "error" member.
    const Case cases[] = {
        {{201, "{\"data\":{\"id\":\"a\"}}\n"}, "a", 1},
        // Invalid UTF-8 inside a text reads as U+FFFD.
        {{200, "{\"data\":{\"id\":\"a\xff\"}}"}, "a\xef\xbf\xbd", 1},
        {{204, ""}, "Serialization error: EOF while parsing a value at line 1 column 0", 1},
        {{200, R"([])"},
         "Serialization error: invalid length 0, expected struct Envelope with 1 element at line "
         "1 column 2",
         1},
        {{200, R"({"data":null} {})"},
         "Serialization error: trailing characters at line 1 column 15",
         1},
        {{503, "down"}, "API error: 503 - down", 1},
        {{429, R"({"error":"slow"})"}, "Rate limit exceeded: slow", 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        FakeData server;
        server.answer("/v2/row", c.answer);
        const auto row = await(MaybeRow(server.client()).send());
        // Shows the row's id, "none" for null data, or the error's text.
        EXPECT_EQ(row ? (*row ? (*row)->id : "none") : row.error().to_string(), c.outcome);
        EXPECT_EQ(server.targets().size(), c.requests);
    }
}

}  // namespace
}  // namespace v2_requests_test
