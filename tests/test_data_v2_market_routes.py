"""The Data API v2 feed, board and market routes in both forms: each route's request
(path, query pairs in order, cursor last), its result, its page walk, its text
signature and docstring."""

from __future__ import annotations

from typing import Any, Callable

import pytest

import tessivar
from data_support import form  # noqa: F401 - the fixture
from data_v2_support import (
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


# (method, positional arguments, keywords, path, query pairs in order, answer, check)
ROUTES = [
    # the trade feed
    ("trades", (), {}, "/v2/trades", [], page([TRADE]), rows_of(v2.Trade, TRADE)),
    ("trades", (), {"user": "U", "conditions": ["c1", "c2"], "side": "SELL", "taker_only": True,
                    "limit": 50},
     "/v2/trades",
     [("user", "U"), ("condition", "c1,c2"), ("side", "SELL"), ("taker_only", "true"),
      ("limit", "50")],
     page([TRADE]), rows_of(v2.Trade, TRADE)),
    # Keywords in reverse order: the pairs keep theirs. Nothing is tested but filter_type.
    ("trades", (), {"cursor": "k", "limit": 0, "end": -2, "start": 5, "filter_amount": 0.25,
                    "filter_type": "CASH", "taker_only": False, "side": "buy",
                    "event_ids": ["e1", ""], "conditions": [""], "user": ""},
     "/v2/trades",
     [("user", ""), ("event_id", "e1,"), ("side", "buy"), ("taker_only", "false"),
      ("filter_type", "CASH"), ("filter_amount", "0.25"), ("start", "5"), ("end", "-2"),
      ("limit", "0"), ("cursor", "k")],
     page([]), empty_page),
    ("trades", (), {"filter_amount": 5, "filter_type": "TOKENS", "event_ids": ["", ""],
                    "side": "", "cursor": ""},
     "/v2/trades",
     [("event_id", ","), ("side", ""), ("filter_type", "TOKENS"), ("filter_amount", "5"),
      ("cursor", "")],
     page([TRADE]), rows_of(v2.Trade, TRADE)),
    # a wallet's combo lifecycle events
    ("combo_activity", ("W",), {}, "/v2/activity/combos", [("user", "W")],
     page([COMBO_ACTIVITY]), combo_activity),
    ("combo_activity", (), {"user": "", "cursor": "", "limit": 0, "conditions": ["a", ""]},
     "/v2/activity/combos", [("user", ""), ("condition", "a,"), ("limit", "0"), ("cursor", "")],
     page([COMBO_ACTIVITY]), combo_activity),
    ("combo_activity", ("W",), {"conditions": [""]}, "/v2/activity/combos", [("user", "W")],
     page([COMBO_ACTIVITY]), combo_activity),
    # the trader board and a wallet's standing
    ("leaderboard", (), {}, "/v2/leaderboard", [], page([LEADERBOARD_ENTRY]),
     rows_of(v2.LeaderboardEntry, LEADERBOARD_ENTRY)),
    ("leaderboard", (), {"cursor": "abc", "limit": 25, "board": "VOLUME", "category": "SPORTS",
                         "time_period": "week"},
     "/v2/leaderboard",
     [("time_period", "week"), ("category", "SPORTS"), ("sort_by", "VOLUME"), ("limit", "25"),
      ("cursor", "abc")],
     page([LEADERBOARD_ENTRY]), rows_of(v2.LeaderboardEntry, LEADERBOARD_ENTRY)),
    ("leaderboard", (), {"board": "PNL", "category": "", "time_period": None, "limit": None},
     "/v2/leaderboard", [("category", ""), ("sort_by", "PNL")],
     page([LEADERBOARD_ENTRY]), rows_of(v2.LeaderboardEntry, LEADERBOARD_ENTRY)),
    ("leaderboard_user", ("A",), {}, "/v2/leaderboard", [("user", "A")],
     envelope(LEADERBOARD_USER), standing),
    ("leaderboard_user", (), {"category": "CRYPTO", "time_period": "all", "user": "A"},
     "/v2/leaderboard", [("user", "A"), ("time_period", "all"), ("category", "CRYPTO")],
     envelope(None), is_none),
    # the builders board and their volume
    ("builders_leaderboard", (), {}, "/v2/builders/leaderboard", [], page([BUILDER_STANDING]),
     rows_of(v2.BuilderStanding, BUILDER_STANDING)),
    ("builders_leaderboard", (), {"cursor": "abc", "limit": 50, "time_period": "month"},
     "/v2/builders/leaderboard", [("time_period", "month"), ("limit", "50"), ("cursor", "abc")],
     page([BUILDER_STANDING]), rows_of(v2.BuilderStanding, BUILDER_STANDING)),
    ("builder_volume", (), {"interval": None, "limit": None}, "/v2/builders/volume", [],
     envelope([BUILDER_VOLUME_POINT, dict(BUILDER_VOLUME_POINT, rank=3),
               dict(BUILDER_VOLUME_POINT, rank=1)]),
     records_of(v2.BuilderVolumePoint, BUILDER_VOLUME_POINT, dict(BUILDER_VOLUME_POINT, rank=3),
                dict(BUILDER_VOLUME_POINT, rank=1))),
    ("builder_volume", (), {"limit": 10, "interval": "week"}, "/v2/builders/volume",
     [("interval", "week"), ("limit", "10")], envelope([]), empty_list),
    ("builder_volume", (), {"limit": 0}, "/v2/builders/volume", [("limit", "0")], envelope([]),
     empty_list),
    # the biggest winners
    ("biggest_winners", (), {}, "/v2/biggest-winners", [], page([BIGGEST_WINNER]),
     rows_of(v2.BiggestWinner, BIGGEST_WINNER)),
    ("biggest_winners", (), {"cursor": "abc", "limit": 5, "category": "POLITICS",
                             "time_period": "week"},
     "/v2/biggest-winners",
     [("time_period", "week"), ("category", "POLITICS"), ("limit", "5"), ("cursor", "abc")],
     page([BIGGEST_WINNER]), rows_of(v2.BiggestWinner, BIGGEST_WINNER)),
    ("biggest_winners", (), {"category": "", "cursor": ""}, "/v2/biggest-winners",
     [("category", ""), ("cursor", "")], page([BIGGEST_WINNER]),
     rows_of(v2.BiggestWinner, BIGGEST_WINNER)),
    # open interest, live volume, resolutions
    ("open_interest", (), {}, "/v2/oi", [], envelope([OPEN_INTEREST]),
     records_of(v2.OpenInterest, OPEN_INTEREST)),
    ("open_interest", (), {"conditions": []}, "/v2/oi", [], envelope([]), empty_list),
    ("open_interest", (), {"conditions": [""]}, "/v2/oi", [], envelope([]), empty_list),
    ("open_interest", (), {"conditions": ["", ""]}, "/v2/oi", [("condition", ",")],
     envelope([]), empty_list),
    ("open_interest", (), {"conditions": ("a", "b")}, "/v2/oi", [("condition", "a,b")],
     envelope([OPEN_INTEREST, dict(OPEN_INTEREST, condition_id="b", value=1)]),
     records_of(v2.OpenInterest, OPEN_INTEREST, dict(OPEN_INTEREST, condition_id="b", value=1))),
    ("live_volume", (["e1", "e2"],), {}, "/v2/live-volume", [("event_id", "e1,e2")],
     envelope(LIVE_VOLUME), live_volume),
    ("live_volume", (), {"event_ids": []}, "/v2/live-volume", [], envelope(LIVE_VOLUME),
     live_volume),
    ("resolutions", (), {"question_id": ""}, "/v2/resolutions", [("question_id", "")],
     envelope([RESOLUTION]), resolutions),
    ("resolutions", (), {"conditions": [], "question_id": None}, "/v2/resolutions", [],
     envelope([]), empty_list),
    ("resolutions", (), {"conditions": ["c1", "c2"]}, "/v2/resolutions", [("condition", "c1,c2")],
     envelope([RESOLUTION]), resolutions),
    ("resolutions", (), {"event_ids": ("e1",)}, "/v2/resolutions", [("event_id", "e1")],
     envelope([RESOLUTION]), resolutions),
    # the holders of markets
    ("holders", ([],), {"limit": 3}, "/v2/holders", [("limit", "3")], page([META_HOLDER]),
     holders),
    ("holders", ([""],), {}, "/v2/holders", [], page([META_HOLDER]), holders),
    ("holders", (["a", ""],), {}, "/v2/holders", [("condition", "a,")], page([META_HOLDER]),
     holders),
    ("holders", (), {"cursor": "c1", "limit": 5, "include_pnl": True, "min_balance": 10,
                     "conditions": ("0xa", "0xb")},
     "/v2/holders",
     [("condition", "0xa,0xb"), ("min_balance", "10"), ("include_pnl", "true"), ("limit", "5"),
      ("cursor", "c1")],
     page([META_HOLDER]), holders),
    ("holders", ([str(i) for i in range(25)],), {"min_balance": 0.1, "include_pnl": False,
                                                 "cursor": ""},
     "/v2/holders",
     [("condition", ",".join(str(i) for i in range(25))), ("min_balance", "0.1"),
      ("include_pnl", "false"), ("cursor", "")],
     page([META_HOLDER]), holders),
    # an outcome token's price series
    ("prices_history", ("123",), {}, "/v2/prices-history", [("token_id", "123")],
     page([PRICE_POINT]), rows_of(v2.PricePoint, PRICE_POINT)),
    ("prices_history", ("",), {}, "/v2/prices-history", [("token_id", "")],
     page([PRICE_POINT]), rows_of(v2.PricePoint, PRICE_POINT)),
    ("prices_history", ("123",), {"limit": 50, "bucket_seconds": 60, "interval": "1d",
                                  "start": 10},
     "/v2/prices-history",
     [("token_id", "123"), ("start", "10"), ("interval", "1d"), ("bucket_seconds", "60"),
      ("limit", "50")],
     page([PRICE_POINT]), rows_of(v2.PricePoint, PRICE_POINT)),
    ("prices_history", (), {"token_id": "1", "cursor": "", "as_of": 5, "end": 4, "start": -3,
                            "bucket_seconds": 0, "interval": "1h"},
     "/v2/prices-history",
     [("token_id", "1"), ("start", "-3"), ("end", "4"), ("interval", "1h"),
      ("bucket_seconds", "0"), ("as_of", "5"), ("cursor", "")],
     page([PRICE_POINT]), rows_of(v2.PricePoint, PRICE_POINT)),
]  # fmt: skip


@pytest.mark.parametrize(
    "method, args, kwargs, path, pairs, answer, check",
    ROUTES,
    ids=[f"{r[0]}-{i}" for i, r in enumerate(ROUTES)],
)
def test_route_sends_its_pairs_in_order_and_gives_its_records(
    routes, fake_exchange, method, args, kwargs, path, pairs, answer, check
):
    fake_exchange.reply("GET", path, Reply.json(answer))
    result = routes.call(lambda v2_routes: getattr(v2_routes, method)(*args, **kwargs))
    (request,) = fake_exchange.requests
    assert (request.method, request.path, request.query) == ("GET", path, pairs)
    check(result)


# (walk, positional arguments, keywords, path, the pairs every page re-sends, one row)
WALKS = [
    ("iter_trades", (), {"side": "BUY", "limit": 2}, "/v2/trades",
     [("side", "BUY"), ("limit", "2")], TRADE),
    ("iter_combo_activity", ("W",), {"conditions": ["c"]}, "/v2/activity/combos",
     [("user", "W"), ("condition", "c")], COMBO_ACTIVITY),
    ("iter_leaderboard", (), {"limit": 10, "board": "PNL"}, "/v2/leaderboard",
     [("sort_by", "PNL"), ("limit", "10")], LEADERBOARD_ENTRY),
    ("iter_builders_leaderboard", (), {"time_period": "day"}, "/v2/builders/leaderboard",
     [("time_period", "day")], BUILDER_STANDING),
    ("iter_biggest_winners", (), {"category": "POLITICS", "time_period": "all"},
     "/v2/biggest-winners", [("time_period", "all"), ("category", "POLITICS")], BIGGEST_WINNER),
    ("iter_holders", (["a"],), {"include_pnl": True}, "/v2/holders",
     [("condition", "a"), ("include_pnl", "true")], META_HOLDER),
    ("iter_prices_history", ("123",), {"interval": "max"}, "/v2/prices-history",
     [("token_id", "123"), ("interval", "max")], PRICE_POINT),
]  # fmt: skip


@pytest.mark.parametrize("method, args, kwargs, path, pairs, row", WALKS, ids=[w[0] for w in WALKS])
def test_walk_resends_the_filters_with_each_cursor(
    routes, fake_exchange, method, args, kwargs, path, pairs, row
):
    fake_exchange.reply(
        "GET", path, Reply.json(page([row], "p2")), Reply.json(page([row, row], "p3")),
        Reply.json(page([]))
    )
    iterator = getattr(routes.routes, method)(*args, cursor="c1", **kwargs)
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
