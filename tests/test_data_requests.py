"""The request every Data API v1 method sends, in both forms: path, query pairs in
order, and the kind of object that comes back."""

import pytest

from data_support import (ACTIVITY, BUILDER_RANKING, BUILDER_VOLUME, CLOSED_POSITION,
                          LIVE_VOLUME, MARKET_HOLDERS, OPEN_INTEREST, POSITION, TRADE,
                          TRADER_RANKING, USER_TRADED, USER_VALUE, form)  # noqa: F401 - fixture
from fake_exchange import Reply
from sequences import LIST_ARGUMENTS, check_list_argument, joined

WALLET = "0xABC"
USER = [("user", WALLET)]

# (call, path, query pairs, answer, result class, list result). The keywords are given
# out of order on purpose: the pairs follow each route's own order.
CASES = {
    # a wallet's positions
    "list_positions bare": (
        lambda d: d.user(WALLET).list_positions(), "/positions", USER, [POSITION], "Position",
        True),
    "list_positions every filter": (
        lambda d: d.user(WALLET).list_positions(
            title="t", sort_direction="desc", sort_by="cash_pnl", offset=5, limit=0,
            mergeable=True, redeemable=False, size_threshold=1, event_id=("e1",),
            market=["a", "b"]),
        "/positions",
        USER + [("market", "a,b"), ("eventId", "e1"), ("sizeThreshold", "1"),
                ("redeemable", "false"), ("mergeable", "true"), ("limit", "0"),
                ("offset", "5"), ("sortBy", "CASH_PNL"), ("sortDirection", "DESC"),
                ("title", "t")],
        [], "Position", True),
    "list_positions empty lists and None": (
        lambda d: d.user(WALLET).list_positions(market=[], event_id=(), limit=None, title=None),
        "/positions", USER, [], "Position", True),
    "list_positions float threshold and bool limit": (
        lambda d: d.user(WALLET).list_positions(size_threshold=0.25, limit=True),
        "/positions", USER + [("sizeThreshold", "0.25"), ("limit", "1")], [], "Position", True),
    "positions_value": (
        lambda d: d.user(WALLET).positions_value(market=("m1", "m2")), "/value",
        USER + [("market", "m1,m2")], [USER_VALUE], "UserValue", True),
    "positions_value bare": (
        lambda d: d.user(WALLET).positions_value(), "/value", USER, [], "UserValue", True),
    "closed_positions every filter": (
        lambda d: d.user(WALLET).closed_positions(
            sort_direction="Asc", sort_by="realized_pnl", offset=4294967295, limit=3,
            title="", event_id=["e"], market=["m"]),
        "/closed-positions",
        USER + [("market", "m"), ("eventId", "e"), ("title", ""), ("limit", "3"),
                ("offset", "4294967295"), ("sortBy", "REALIZED_PNL"), ("sortDirection", "ASC")],
        [CLOSED_POSITION], "ClosedPosition", True),
    "closed_positions by timestamp": (
        lambda d: d.user(WALLET).closed_positions(sort_by="timestamp"), "/closed-positions",
        USER + [("sortBy", "TIMESTAMP")], [], "ClosedPosition", True),
    # a wallet's trades, activity and traded count
    "traded": (lambda d: d.user(WALLET).traded(), "/traded", USER, USER_TRADED, "UserTraded",
               False),
    "user trades bare": (
        lambda d: d.user(WALLET).trades(), "/trades", USER, [TRADE], "Trade", True),
    "user trades side and limit": (
        lambda d: d.user(WALLET).trades(limit=10, side="sell"), "/trades",
        USER + [("side", "SELL"), ("limit", "10")], [], "Trade", True),
    "user trades every filter": (
        lambda d: d.user(WALLET).trades(
            offset=2, limit=1, filter_amount=5, filter_type="tokens", taker_only=False,
            side="Buy", event_id=["e"], market=["m1", "m2"]),
        "/trades",
        USER + [("market", "m1,m2"), ("eventId", "e"), ("side", "BUY"), ("takerOnly", "false"),
                ("filterType", "TOKENS"), ("filterAmount", "5"), ("limit", "1"),
                ("offset", "2")],
        [], "Trade", True),
    "activity bare": (
        lambda d: d.user(WALLET).activity(), "/activity", USER, [ACTIVITY], "Activity", True),
    "activity every filter": (
        lambda d: d.user(WALLET).activity(
            sort_direction="asc", sort_by="tokens", offset=1, limit=2, end=10, start=-5,
            side="sell", activity_type=["REDEEM", "redeem", "maker_rebate"], event_id=["e"],
            market=["m"]),
        "/activity",
        USER + [("market", "m"), ("eventId", "e"), ("type", "REDEEM,REDEEM,MAKER_REBATE"),
                ("side", "SELL"), ("start", "-5"), ("end", "10"), ("limit", "2"),
                ("offset", "1"), ("sortBy", "TOKENS"), ("sortDirection", "ASC")],
        [], "Activity", True),
    "activity empty type list": (
        lambda d: d.user(WALLET).activity(activity_type=[]), "/activity", USER, [], "Activity",
        True),
    "empty address": (lambda d: d.user("").traded(), "/traded", [("user", "")], USER_TRADED,
                      "UserTraded", False),
    # the exchange's trades
    "trades.list bare": (lambda d: d.trades().list(), "/trades", [], [TRADE], "Trade", True),
    "trades.list user after limit": (
        lambda d: d.trades().list(limit=5, user="A"), "/trades", [("user", "A"), ("limit", "5")],
        [], "Trade", True),
    "trades.list every filter": (
        lambda d: d.trades().list(
            offset=0, limit=7, filter_amount=100, filter_type="tokens", taker_only=False,
            side="sell", event_id=("e1", "e2"), market=[], user="u"),
        "/trades",
        [("user", "u"), ("eventId", "e1,e2"), ("side", "SELL"), ("takerOnly", "false"),
         ("filterType", "TOKENS"), ("filterAmount", "100"), ("limit", "7"), ("offset", "0")],
        [], "Trade", True),
    "trades.list small amount": (
        lambda d: d.trades().list(filter_amount=0.1), "/trades", [("filterAmount", "0.1")], [],
        "Trade", True),
    # holders
    "holders.list": (
        lambda d: d.holders().list(["A", "B"]), "/holders", [("market", "A,B")],
        [MARKET_HOLDERS], "MarketHolders", True),
    "holders.list options": (
        lambda d: d.holders().list(min_balance=0, limit=20, markets=("A",)), "/holders",
        [("market", "A"), ("limit", "20"), ("minBalance", "0")], [], "MarketHolders", True),
    "holders.list no markets": (
        lambda d: d.holders().list([]), "/holders", [], [], "MarketHolders", True),
    # open interest
    "open_interest.get bare": (
        lambda d: d.open_interest().get(), "/oi", [], [OPEN_INTEREST], "OpenInterest", True),
    "open_interest.get None and empty": (
        lambda d: d.open_interest().get(market=[]), "/oi", [], [], "OpenInterest", True),
    "open_interest.get tuple": (
        lambda d: d.open_interest().get(market=("y", "x", "y")), "/oi", [("market", "y,x,y")], [],
        "OpenInterest", True),
    # live volume
    "live_volume.get": (
        lambda d: d.live_volume().get(0), "/live-volume", [("id", "0")], [LIVE_VOLUME],
        "LiveVolume", True),
    "live_volume.get by keyword": (
        lambda d: d.live_volume().get(event_id=2**64 - 1), "/live-volume",
        [("id", "18446744073709551615")], [], "LiveVolume", True),
    "live_volume.get bool": (
        lambda d: d.live_volume().get(True), "/live-volume", [("id", "1")], [], "LiveVolume",
        True),
    # trader leaderboard
    "leaderboard.get bare": (
        lambda d: d.leaderboard().get(), "/v1/leaderboard", [], [TRADER_RANKING],
        "TraderRanking", True),
    "leaderboard.get three": (
        lambda d: d.leaderboard().get(user_name="n", limit=20, category="sports"),
        "/v1/leaderboard", [("category", "SPORTS"), ("limit", "20"), ("userName", "n")], [],
        "TraderRanking", True),
    "leaderboard.get every option": (
        lambda d: d.leaderboard().get(
            user_name="", user="", offset=1, limit=0, order_by="vol", time_period="Week",
            category="finance"),
        "/v1/leaderboard",
        [("category", "FINANCE"), ("timePeriod", "WEEK"), ("orderBy", "VOL"), ("limit", "0"),
         ("offset", "1"), ("user", ""), ("userName", "")],
        [], "TraderRanking", True),
    # builders
    "builders.leaderboard bare": (
        lambda d: d.builders().leaderboard(), "/v1/builders/leaderboard", [], [BUILDER_RANKING],
        "BuilderRanking", True),
    "builders.leaderboard period before offset": (
        lambda d: d.builders().leaderboard(offset=50, limit=0, time_period="month"),
        "/v1/builders/leaderboard", [("timePeriod", "MONTH"), ("limit", "0"), ("offset", "50")],
        [], "BuilderRanking", True),
    "builders.volume bare": (
        lambda d: d.builders().volume(), "/v1/builders/volume", [], [BUILDER_VOLUME],
        "BuilderVolume", True),
    "builders.volume period": (
        lambda d: d.builders().volume(time_period="all"), "/v1/builders/volume",
        [("timePeriod", "ALL")], [], "BuilderVolume", True),
}


@pytest.mark.parametrize("case", CASES.values(), ids=CASES.keys())
def test_request_and_result(form, fake_exchange, case):
    call, path, query, answer, cls, is_list = case
    fake_exchange.reply("GET", path, Reply.json(answer))
    result = form.call(call)
    [request] = fake_exchange.requests
    assert (request.method, request.path, request.query) == ("GET", path, query)
    if is_list:
        assert type(result) is list and len(result) == len(answer)
        assert all(type(r).__name__ == cls for r in result)
    else:
        assert type(result).__name__ == cls


def test_same_route_twice_on_one_namespace_sends_twice(form, fake_exchange):
    fake_exchange.reply("GET", "/oi", Reply.json([]))
    ns = form.client.open_interest()
    form.call(lambda d: ns.get(market=["a"]))
    form.call(lambda d: ns.get())
    assert [r.query for r in fake_exchange.requests] == [[("market", "a")], []]


def test_list_keeps_the_answer_order(form, fake_exchange):
    answer = [dict(OPEN_INTEREST, market=m) for m in ("z", "a", "m")]
    fake_exchange.reply("GET", "/oi", Reply.json(answer))
    assert [r.market for r in form.call(lambda d: d.open_interest().get())] == ["z", "a", "m"]


@pytest.mark.parametrize("value,expected", LIST_ARGUMENTS)
def test_list_filters_take_any_sequence(form, fake_exchange, value, expected):
    fake_exchange.reply("GET", "/oi", Reply.json([]))
    check_list_argument(lambda v: form.call(lambda d: d.open_interest().get(market=v)), value,
                        expected, "market", fake_exchange, joined("market"))
