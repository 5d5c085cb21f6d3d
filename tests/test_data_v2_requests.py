"""The requests of every Data API v2 route in both forms: its path and query pairs in
order (cursor last), its result, its page walk; and the text signatures and docstrings
of the feed, board and market routes."""

from __future__ import annotations

from typing import Any, Callable, NamedTuple

import pytest

import tessivar
from data_support import form  # noqa: F401 - the fixture
from data_v2_support import (
    ANSWERS,
    BIGGEST_WINNER,
    BUILDER_STANDING,
    BUILDER_VOLUME_POINT,
    COMBO_ACTIVITY,
    LEADERBOARD_ENTRY,
    LEADERBOARD_USER,
    LIVE_VOLUME,
    META_HOLDER,
    OPEN_INTEREST,
    PRICE_POINT,
    RESOLUTION,
    TRADE,
    V2,
    envelope,
    page,
)
from fake_exchange import Reply

v2 = tessivar.v2


@pytest.fixture
def routes(form):  # noqa: F811 - the fixture
    return V2(form)


def rows_of(cls: type, row: dict) -> Callable[[Any], None]:
    """Checks a page of one row of `cls`, read from `row`."""

    def check(result):
        assert type(result) is v2.Page
        assert len(result) == 1
        (got,) = result.data
        assert type(got) is cls
        # Scalars come back as sent; nested records, with their absent members as None.
        for key, value in row.items():
            if key in got.to_dict() and not isinstance(value, (list, dict)):
                assert got.to_dict()[key] == value, key
        assert list(got.to_dict()) == sorted(got.to_dict())
        assert type(result.pagination) is v2.Pagination

    return check


def records_of(cls: type, *rows: dict) -> Callable[[Any], None]:
    """Checks a list of `cls` objects read from `rows`, in order."""

    def check(result):
        assert type(result) is list
        assert [type(r) for r in result] == [cls] * len(rows)
        for got, row in zip(result, rows):
            assert {k: got.to_dict()[k] for k in row if k in got.to_dict()} == {
                k: v for k, v in row.items() if k in got.to_dict()
            }

    return check


def is_none(result):
    assert result is None


def standing(result):
    assert type(result) is v2.LeaderboardUserEntry
    assert (result.rank_pnl, result.rank_volume, result.user_name) == (48210, None, "quiet-fox")


def live_volume(result):
    assert type(result) is v2.LiveVolume
    assert result.taker_volume_total == 1532.5
    assert result.conditions == [{"condition_id": "0x5f2c", "taker_volume": 1032.5}]


def holders(result):
    rows_of(v2.MetaHolder, META_HOLDER)(result)
    (row,) = result.data
    (holder,) = row.holders
    assert type(holder) is dict
    assert holder["proxy_wallet"] == "0x9e8d"
    # The profit-and-loss members come only when asked for; absent, they read None.
    assert holder["total_pnl"] is None and "total_pnl" in holder
    assert list(holder) == sorted(holder)


def combo_activity(result):
    rows_of(v2.ComboActivity, COMBO_ACTIVITY)(result)
    assert result.data[0].combo_activity_type == "combo_opened"
    assert result.data[0].payout_usdc is None


def resolutions(result):
    records_of(v2.Resolution, RESOLUTION)(result)
    got = result[0]
    assert got.status == "resolved" and got.question_id is None and got.payouts is None


def empty_page(result):
    assert type(result) is v2.Page
    assert (len(result), result.data, result.pagination.next_cursor) == (0, [], None)


def empty_list(result):
    assert result == []


class Call:
    """One call of a route method, made on any route object (and as its walk)."""

    def __init__(self, method: str, *args, **kwargs):
        self.method, self.args, self.kwargs = method, args, kwargs

    def __call__(self, routes):
        return getattr(routes, self.method)(*self.args, **self.kwargs)

    def walk(self, routes, **more):
        return getattr(routes, "iter_" + self.method)(*self.args, **self.kwargs, **more)

    def __str__(self):
        return self.method


class Calls:
    """`c.value("w")` is the call `value("w")`, to be made later."""

    def __getattr__(self, method: str):
        return lambda *args, **kwargs: Call(method, *args, **kwargs)


c = Calls()


class Answer(NamedTuple):
    body: Any  # served as JSON
    check: Callable[[Any], None]  # of what the call gives


EVERY_POSITIONS_ARGUMENT = dict(
    cursor="cur", limit=3, end=9, start=-1, sort_direction="DESC", sort_by="TOTAL_PNL",
    include_archived=False, filter_amount=1.0, filter_type="TOKENS", title="", event_ids=["e1", "e2"],
    status="open", conditions=["c1", "c2"], user="0xw")


# Every v2 route's request and answer: (call, path, query pairs in order, answer). The
# answer is the body served and the check of what the call gives; None serves the path's
# usual answer (`ANSWERS`, or an empty page) and checks the request alone.
ROUTES = [
    # wallet and service routes
    (c.value("0xw"), "/v2/value", [("user", "0xw")], None),
    (c.value("0xw", conditions=["a", "b"]),
     "/v2/value", [("user", "0xw"), ("condition", "a,b")],
     None),
    (c.value(user="", conditions=[]), "/v2/value", [("user", "")], None),
    (c.value("w", conditions=("",)), "/v2/value", [("user", "w")], None),
    (c.value("w", conditions=["", ""]), "/v2/value", [("user", "w"), ("condition", ",")], None),
    (c.value("w", conditions=None), "/v2/value", [("user", "w")], None),
    (c.user_pnl("w", fidelity="12h"), "/v2/user-pnl", [("user", "w"), ("fidelity", "12h")], None),
    (c.user_pnl("w", fidelity="1h", interval="max"),
     "/v2/user-pnl", [("user", "w"), ("interval", "max"), ("fidelity", "1h")],
     None),
    (c.user_volume("w", end=-1, start=0),
     "/v2/user-volume", [("user", "w"), ("start", "0"), ("end", "-1")],
     None),
    (c.user_volume("w", start=True), "/v2/user-volume", [("user", "w"), ("start", "1")], None),
    (c.user_stats("0xw"), "/v2/user-stats", [("user", "0xw")], None),
    (c.approvals("0xw"), "/v2/approvals", [("user", "0xw")], None),
    (c.status(), "/v2/status", [], None),
    (c.positions(user="w"), "/v2/positions", [("user", "w")], None),
    (c.positions(conditions=["c1"]), "/v2/positions", [("condition", "c1")], None),
    (c.positions(conditions=[""]), "/v2/positions", [("condition", "")], None),
    (c.positions(user="w", conditions=[]), "/v2/positions", [("user", "w")], None),
    (c.positions(user="w", status="", event_ids=[], filter_amount=5, include_archived=True),
     "/v2/positions", [("user", "w"), ("status", ""), ("filter_amount", "5"), ("include_archived", "true")],
     None),
    (c.positions(user="w", filter_amount=0.25, limit=0),
     "/v2/positions", [("user", "w"), ("filter_amount", "0.25"), ("limit", "0")],
     None),
    # The pairs follow the parameters' order whatever the caller's; the cursor goes last.
    (c.positions(**EVERY_POSITIONS_ARGUMENT),
     "/v2/positions", [("user", "0xw"), ("condition", "c1,c2"), ("status", "open"), ("event_id", "e1,e2"),
      ("title", ""), ("filter_type", "TOKENS"), ("filter_amount", "1"), ("include_archived", "false"),
      ("sort_by", "TOTAL_PNL"), ("sort_direction", "DESC"), ("start", "-1"), ("end", "9"),
      ("limit", "3"), ("cursor", "cur")],
     None),
    (c.combo_positions(user="w"), "/v2/positions/combos", [("user", "w")], None),
    (c.combo_positions("w", statuses=[], conditions=[""]),
     "/v2/positions/combos", [("user", "w")],
     None),
    (c.combo_positions(
        "w", cursor="", limit=4294967295, updated_before=2, updated_after=5, sort_direction="ASC",
        sort_by="UPDATED", statuses=["OPEN", "OPEN", "RESOLVED_WIN"], conditions=["c"]),
     "/v2/positions/combos",
     [("user", "w"), ("condition", "c"), ("status", "OPEN,OPEN,RESOLVED_WIN"), ("sort_by", "UPDATED"),
      ("sort_direction", "ASC"), ("updated_after", "5"), ("updated_before", "2"),
      ("limit", "4294967295"), ("cursor", "")],
     None),
    (c.activity(""), "/v2/activity", [("user", "")], None),
    (c.activity("w", types=[], conditions=[], event_ids=[], side=""),
     "/v2/activity", [("user", "w"), ("side", "")],
     None),
    (c.activity(
        "W", cursor="c", limit=True, exclude_deposits_withdrawals=False, sort_direction="ASC",
        sort_by="TIMESTAMP", end=2, start=1, side="buy", event_ids=["e"], conditions=["a", "b"],
        types=("TRADE", "trade", "TRADE")),
     "/v2/activity", [("user", "W"), ("type", "TRADE,trade,TRADE"), ("condition", "a,b"), ("event_id", "e"),
      ("side", "buy"), ("start", "1"), ("end", "2"), ("sort_by", "TIMESTAMP"),
      ("sort_direction", "ASC"), ("exclude_deposits_withdrawals", "false"), ("limit", "1"),
      ("cursor", "c")],
     None),
    # the trade feed
    (c.trades(), "/v2/trades", [], Answer(page([TRADE]), rows_of(v2.Trade, TRADE))),
    (c.trades(user="U", conditions=["c1", "c2"], side="SELL", taker_only=True, limit=50),
     "/v2/trades", [("user", "U"), ("condition", "c1,c2"), ("side", "SELL"), ("taker_only", "true"),
      ("limit", "50")],
     Answer(page([TRADE]), rows_of(v2.Trade, TRADE))),
    # Keywords in reverse order: the pairs keep theirs. Nothing is tested but filter_type.
    (c.trades(cursor="k", limit=0, end=-2, start=5, filter_amount=0.25, filter_type="CASH",
              taker_only=False, side="buy", event_ids=["e1", ""], conditions=[""], user=""),
     "/v2/trades", [("user", ""), ("event_id", "e1,"), ("side", "buy"), ("taker_only", "false"),
      ("filter_type", "CASH"), ("filter_amount", "0.25"), ("start", "5"), ("end", "-2"),
      ("limit", "0"), ("cursor", "k")],
     Answer(page([]), empty_page)),
    (c.trades(filter_amount=5, filter_type="TOKENS", event_ids=["", ""], side="", cursor=""),
     "/v2/trades", [("event_id", ","), ("side", ""), ("filter_type", "TOKENS"), ("filter_amount", "5"),
      ("cursor", "")],
     Answer(page([TRADE]), rows_of(v2.Trade, TRADE))),
    # a wallet's combo lifecycle events
    (c.combo_activity("W"),
     "/v2/activity/combos", [("user", "W")],
     Answer(page([COMBO_ACTIVITY]), combo_activity)),
    (c.combo_activity(user="", cursor="", limit=0, conditions=["a", ""]),
     "/v2/activity/combos", [("user", ""), ("condition", "a,"), ("limit", "0"), ("cursor", "")],
     Answer(page([COMBO_ACTIVITY]), combo_activity)),
    (c.combo_activity("W", conditions=[""]),
     "/v2/activity/combos", [("user", "W")],
     Answer(page([COMBO_ACTIVITY]), combo_activity)),
    # the trader board and a wallet's standing
    (c.leaderboard(),
     "/v2/leaderboard", [],
     Answer(page([LEADERBOARD_ENTRY]), rows_of(v2.LeaderboardEntry, LEADERBOARD_ENTRY))),
    (c.leaderboard(cursor="abc", limit=25, board="VOLUME", category="SPORTS", time_period="week"),
     "/v2/leaderboard",
     [("time_period", "week"), ("category", "SPORTS"), ("sort_by", "VOLUME"), ("limit", "25"),
      ("cursor", "abc")],
     Answer(page([LEADERBOARD_ENTRY]), rows_of(v2.LeaderboardEntry, LEADERBOARD_ENTRY))),
    (c.leaderboard(board="PNL", category="", time_period=None, limit=None),
     "/v2/leaderboard", [("category", ""), ("sort_by", "PNL")],
     Answer(page([LEADERBOARD_ENTRY]), rows_of(v2.LeaderboardEntry, LEADERBOARD_ENTRY))),
    (c.leaderboard_user("A"),
     "/v2/leaderboard", [("user", "A")],
     Answer(envelope(LEADERBOARD_USER), standing)),
    (c.leaderboard_user(category="CRYPTO", time_period="all", user="A"),
     "/v2/leaderboard", [("user", "A"), ("time_period", "all"), ("category", "CRYPTO")],
     Answer(envelope(None), is_none)),
    # the builders board and their volume
    (c.builders_leaderboard(),
     "/v2/builders/leaderboard", [],
     Answer(page([BUILDER_STANDING]), rows_of(v2.BuilderStanding, BUILDER_STANDING))),
    (c.builders_leaderboard(cursor="abc", limit=50, time_period="month"),
     "/v2/builders/leaderboard", [("time_period", "month"), ("limit", "50"), ("cursor", "abc")],
     Answer(page([BUILDER_STANDING]), rows_of(v2.BuilderStanding, BUILDER_STANDING))),
    (c.builder_volume(interval=None, limit=None),
     "/v2/builders/volume", [],
     Answer(envelope([BUILDER_VOLUME_POINT, dict(BUILDER_VOLUME_POINT, rank=3),
                      dict(BUILDER_VOLUME_POINT, rank=1)]),
            records_of(v2.BuilderVolumePoint, BUILDER_VOLUME_POINT,
                       dict(BUILDER_VOLUME_POINT, rank=3), dict(BUILDER_VOLUME_POINT, rank=1)))),
    (c.builder_volume(limit=10, interval="week"),
     "/v2/builders/volume", [("interval", "week"), ("limit", "10")],
     Answer(envelope([]), empty_list)),
    (c.builder_volume(limit=0),
     "/v2/builders/volume", [("limit", "0")],
     Answer(envelope([]), empty_list)),
    # the biggest winners
    (c.biggest_winners(),
     "/v2/biggest-winners", [],
     Answer(page([BIGGEST_WINNER]), rows_of(v2.BiggestWinner, BIGGEST_WINNER))),
    (c.biggest_winners(cursor="abc", limit=5, category="POLITICS", time_period="week"),
     "/v2/biggest-winners",
     [("time_period", "week"), ("category", "POLITICS"), ("limit", "5"), ("cursor", "abc")],
     Answer(page([BIGGEST_WINNER]), rows_of(v2.BiggestWinner, BIGGEST_WINNER))),
    (c.biggest_winners(category="", cursor=""),
     "/v2/biggest-winners", [("category", ""), ("cursor", "")],
     Answer(page([BIGGEST_WINNER]), rows_of(v2.BiggestWinner, BIGGEST_WINNER))),
    # open interest, live volume, resolutions
    (c.open_interest(),
     "/v2/oi", [],
     Answer(envelope([OPEN_INTEREST]), records_of(v2.OpenInterest, OPEN_INTEREST))),
    (c.open_interest(conditions=[]), "/v2/oi", [], Answer(envelope([]), empty_list)),
    (c.open_interest(conditions=[""]), "/v2/oi", [], Answer(envelope([]), empty_list)),
    (c.open_interest(conditions=["", ""]),
     "/v2/oi", [("condition", ",")],
     Answer(envelope([]), empty_list)),
    (c.open_interest(conditions=("a", "b")),
     "/v2/oi", [("condition", "a,b")],
     Answer(envelope([OPEN_INTEREST, dict(OPEN_INTEREST, condition_id="b", value=1)]),
            records_of(v2.OpenInterest, OPEN_INTEREST, dict(OPEN_INTEREST, condition_id="b", value=1)))),
    (c.live_volume(["e1", "e2"]),
     "/v2/live-volume", [("event_id", "e1,e2")],
     Answer(envelope(LIVE_VOLUME), live_volume)),
    (c.live_volume(event_ids=[]),
     "/v2/live-volume", [],
     Answer(envelope(LIVE_VOLUME), live_volume)),
    (c.resolutions(question_id=""),
     "/v2/resolutions", [("question_id", "")],
     Answer(envelope([RESOLUTION]), resolutions)),
    (c.resolutions(conditions=[], question_id=None),
     "/v2/resolutions", [],
     Answer(envelope([]), empty_list)),
    (c.resolutions(conditions=["c1", "c2"]),
     "/v2/resolutions", [("condition", "c1,c2")],
     Answer(envelope([RESOLUTION]), resolutions)),
    (c.resolutions(event_ids=("e1",)),
     "/v2/resolutions", [("event_id", "e1")],
     Answer(envelope([RESOLUTION]), resolutions)),
    # the holders of markets
    (c.holders([], limit=3), "/v2/holders", [("limit", "3")], Answer(page([META_HOLDER]), holders)),
    (c.holders([""]), "/v2/holders", [], Answer(page([META_HOLDER]), holders)),
    (c.holders(["a", ""]),
     "/v2/holders", [("condition", "a,")],
     Answer(page([META_HOLDER]), holders)),
    (c.holders(cursor="c1", limit=5, include_pnl=True, min_balance=10, conditions=("0xa", "0xb")),
     "/v2/holders", [("condition", "0xa,0xb"), ("min_balance", "10"), ("include_pnl", "true"), ("limit", "5"),
      ("cursor", "c1")],
     Answer(page([META_HOLDER]), holders)),
    (c.holders([str(i) for i in range(25)], min_balance=0.1, include_pnl=False, cursor=""),
     "/v2/holders", [("condition", ",".join(str(i) for i in range(25))), ("min_balance", "0.1"),
      ("include_pnl", "false"), ("cursor", "")],
     Answer(page([META_HOLDER]), holders)),
    # an outcome token's price series
    (c.prices_history("123"),
     "/v2/prices-history", [("token_id", "123")],
     Answer(page([PRICE_POINT]), rows_of(v2.PricePoint, PRICE_POINT))),
    (c.prices_history(""),
     "/v2/prices-history", [("token_id", "")],
     Answer(page([PRICE_POINT]), rows_of(v2.PricePoint, PRICE_POINT))),
    (c.prices_history("123", limit=50, bucket_seconds=60, interval="1d", start=10),
     "/v2/prices-history",
     [("token_id", "123"), ("start", "10"), ("interval", "1d"), ("bucket_seconds", "60"),
      ("limit", "50")],
     Answer(page([PRICE_POINT]), rows_of(v2.PricePoint, PRICE_POINT))),
    (c.prices_history(token_id="1", cursor="", as_of=5, end=4, start=-3, bucket_seconds=0, interval="1h"),
     "/v2/prices-history", [("token_id", "1"), ("start", "-3"), ("end", "4"), ("interval", "1h"),
      ("bucket_seconds", "0"), ("as_of", "5"), ("cursor", "")],
     Answer(page([PRICE_POINT]), rows_of(v2.PricePoint, PRICE_POINT))),
]  # fmt: skip


def served(path: str, answer: Answer | None) -> Answer:
    if answer is not None:
        return answer
    return Answer(envelope(ANSWERS[path]) if path in ANSWERS else page([]), lambda result: None)


@pytest.mark.parametrize("call, path, pairs, answer", ROUTES,
                         ids=[f"{r[0]}-{i}" for i, r in enumerate(ROUTES)])
def test_route_sends_its_pairs_in_order_and_gives_its_records(
        routes, fake_exchange, call, path, pairs, answer):
    answer = served(path, answer)
    fake_exchange.reply("GET", path, Reply.json(answer.body))
    result = routes.call(call)
    (request,) = fake_exchange.requests
    assert (request.method, request.path, request.query) == ("GET", path, pairs)
    answer.check(result)


# The rows of a paged route that start at no cursor and get a row back: their walks.
WALKS = [(call, path, pairs, answer.body["data"][0]) for call, path, pairs, answer in ROUTES
         if answer is not None and "pagination" in answer.body and answer.body["data"]
         and "cursor" not in call.kwargs]


@pytest.mark.parametrize("call, path, pairs, row", WALKS,
                         ids=[f"iter_{w[0]}-{i}" for i, w in enumerate(WALKS)])
def test_walk_resends_the_filters_with_each_cursor(routes, fake_exchange, call, path, pairs, row):
    fake_exchange.reply(
        "GET", path, Reply.json(page([row], "p2")), Reply.json(page([row, row], "p3")),
        Reply.json(page([]))
    )
    iterator = call.walk(routes.routes, cursor="c1")
    assert fake_exchange.requests == []
    assert type(iterator) is (v2.PageIterator if routes.awaitable else v2.PageIteratorSync)
    pages = routes.walk(iterator)
    assert [len(p) for p in pages] == [1, 2, 0]
    assert [r.to_dict() for r in pages[1].data] == [pages[0].data[0].to_dict()] * 2
    sent = [(r.path, r.query) for r in fake_exchange.requests]
    assert sent == [(path, pairs + [("cursor", c)]) for c in ("c1", "p2", "p3")]


# (method, text signature, docstring)
DOCS = [
    ("trades",
     "($self, *, user=None, conditions=None, event_ids=None, side=None, taker_only=None, "
     "filter_type=None, filter_amount=None, start=None, end=None, limit=None, cursor=None)",
     "`GET /v2/trades`: the trade feed, newest first."),
    ("combo_activity", "($self, user, *, conditions=None, limit=None, cursor=None)",
     "`GET /v2/activity/combos`: a wallet's combo lifecycle events."),
    ("leaderboard",
     "($self, *, time_period=None, category=None, board=None, limit=None, cursor=None)",
     "`GET /v2/leaderboard`: the trader board. `board` picks PNL or VOLUME; volume is in "
     "shares, not USDC."),
    ("leaderboard_user", "($self, user, *, time_period=None, category=None)",
     "`GET /v2/leaderboard`: one wallet's standing on both boards, or None for a wallet the "
     "API does not know."),
    ("builders_leaderboard", "($self, *, time_period=None, limit=None, cursor=None)",
     "`GET /v2/builders/leaderboard`: builders ranked by volume for a window."),
    ("biggest_winners", "($self, *, time_period=None, category=None, limit=None, cursor=None)",
     "`GET /v2/biggest-winners`: the largest single winning positions in a window."),
    ("open_interest", "($self, *, conditions=None)",
     "`GET /v2/oi`: open interest per market; one GLOBAL row without `conditions`."),
    ("live_volume", "($self, event_ids)",
     "`GET /v2/live-volume`: taker volume per market under these Gamma events."),
    ("resolutions", "($self, *, question_id=None, conditions=None, event_ids=None)",
     "`GET /v2/resolutions`: resolution state, by exactly one of `question_id`, `conditions` "
     "or `event_ids`."),
    ("holders",
     "($self, conditions, *, min_balance=None, include_pnl=None, limit=None, cursor=None)",
     "`GET /v2/holders`: top holders per outcome token, for these markets (at most 20)."),
    ("prices_history",
     "($self, token_id, *, start=None, end=None, interval=None, bucket_seconds=None, "
     "as_of=None, limit=None, cursor=None)",
     "`GET /v2/prices-history`: an outcome token's price series."),
    ("builder_volume", "($self, *, interval=None, limit=None)",
     "`GET /v2/builders/volume`: builder volume per time bucket."),
]  # fmt: skip
PAGED = {"trades", "combo_activity", "leaderboard", "builders_leaderboard", "biggest_winners",
         "holders", "prices_history"}  # fmt: skip


@pytest.mark.parametrize("cls", [v2.DataV2, v2.DataV2Sync], ids=lambda c: c.__name__)
def test_signatures_and_docstrings(cls):
    for method, signature, doc in DOCS:
        assert (getattr(cls, method).__text_signature__, getattr(cls, method).__doc__) == (
            signature, doc), method
        walk = getattr(cls, "iter_" + method, None)
        if method in PAGED:
            assert (walk.__text_signature__, walk.__doc__) == (
                signature, f"Walks every page of `{method}`, re-sending these filters on each one.")
        else:
            assert walk is None, method
