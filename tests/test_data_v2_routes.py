"""The Data API v2 route methods in both forms: the records of the wallet and service
routes, the argument errors raised by the call itself, the mapping of a failed answer,
and the route classes. Each route's request is in test_data_v2_requests.py."""

import asyncio

import pytest

import tessivar
from data_support import form  # noqa: F401 - the fixture
from data_v2_support import ANSWERS, COMBO_POSITION, POSITION, ACTIVITY, V2, page
from fake_exchange import Reply
from sequences import LIST_ARGUMENTS, check_list_argument, joined

PAGED_PATHS = ("/v2/positions", "/v2/positions/combos", "/v2/activity")


@pytest.fixture
def v2(form, fake_exchange):  # noqa: F811 - the fixture
    for path, data in ANSWERS.items():
        fake_exchange.reply("GET", path, Reply.json({"data": data}))
    for path in PAGED_PATHS:
        fake_exchange.reply("GET", path, Reply.json(page([])))
    return V2(form)


def test_records_of_the_enveloped_routes(v2):
    value = v2.call(lambda d: d.value("0xw"))
    assert type(value) is tessivar.v2.PortfolioValue
    assert (value.proxy_wallet, value.value) == ("0xw", 12.0)
    assert str(value) == '{"proxy_wallet":"0xw","value":12.0}'
    assert repr(value) == 'PortfolioValue({"proxy_wallet":"0xw","value":12.0})'

    approvals = v2.call(lambda d: d.approvals("0xw"))
    assert type(approvals).__name__ == "Approvals"
    # "max" is the unlimited amount, kept apart from no amount; a decimal keeps its places.
    assert [c["amount"] for c in approvals.contracts] == ["max", "12.50", "lots"]
    assert list(approvals.to_dict()) == ["address", "chain_id", "checked_at", "contracts"]

    series = v2.call(lambda d: d.user_pnl("0xw"))
    (point,) = series.points
    assert len(point) == 27 and list(point) == sorted(point)
    assert (point["realized_pnl"], point["fees"], point["deposits"]) == (1.5, 0.25, None)

    stats = v2.call(lambda d: d.user_stats("0xw"))
    assert stats.to_dict() == {"all_time_pnl": None, "biggest_win": 4.0, "join_date": None,
                               "proxy_wallet": "0xw", "trades": 3, "views": 9}

    volume = v2.call(lambda d: d.user_volume("0xw"))
    assert (volume.trade_count, volume.volume, volume.volume_usdc) == (2, 7.0, 7.5)

    status = v2.call(lambda d: d.status())
    assert status.ingestion == {"chain_id": 137, "cursors": 2, "lagging": [], "max_synced_block": None,
                                "min_synced_block": None, "most_lagged": None, "network": None}
    assert status.serving["mechanisms"] == [{"age_seconds": 1, "blocks_behind": None, "name": "api"}]


@pytest.mark.parametrize("answer", [{"data": None}, {}, {"other": 1}])
def test_user_stats_without_a_record_is_none(v2, fake_exchange, answer):
    fake_exchange.reply("GET", "/v2/user-stats", Reply.json(answer))
    assert v2.call(lambda d: d.user_stats("0xw")) is None


@pytest.mark.parametrize("body", ["{}", '{"data":null}', '{"data":{"proxy_wallet":"w","value":1}} x'])
def test_an_answer_that_is_not_the_envelope_fails(v2, fake_exchange, body):
    fake_exchange.reply("GET", "/v2/value", Reply.text(body))
    with pytest.raises(tessivar.ApiError) as info:
        v2.call(lambda d: d.value("0xw"))
    assert str(info.value).startswith("Serialization error: ")
    assert info.value.status is None


def test_rows_of_the_paged_routes(v2, fake_exchange):
    odd = dict(POSITION, status="SOMETHING_NEW")
    fake_exchange.reply("GET", "/v2/positions", Reply.json(page([POSITION, odd], "n1")))
    positions = v2.call(lambda d: d.positions(user="0xw"))
    assert type(positions) is tessivar.v2.Page and len(positions) == 2
    first, second = positions.data
    assert type(first) is tessivar.v2.Position
    assert list(first.to_dict()) == sorted(POSITION) and len(first.to_dict()) == 35
    assert (first.current_size, first.outcome_index, first.status) == (10.0, 0, "OPEN")
    assert second.status == "SOMETHING_NEW"
    assert str(first).startswith('{"archived":false,"avg_price":0.5,') and str(first).endswith('"verified":true}')

    fake_exchange.reply("GET", "/v2/positions/combos", Reply.json(page([COMBO_POSITION])))
    (combo,) = v2.call(lambda d: d.combo_positions("0xw")).data
    assert type(combo).__name__ == "ComboPosition"
    assert (combo.first_entry_at_micros, combo.resolved_at) == (None, None)
    (leg,) = combo.legs
    assert leg["leg_resolved_at"] is None and leg["market"]["event"]["event_id"] == "e9"
    assert leg["market"]["outcomes"] is None and leg["market"]["tags"] == ["a"]

    fake_exchange.reply("GET", "/v2/activity", Reply.json(page([ACTIVITY])))
    (activity,) = v2.call(lambda d: d.activity("0xw")).data
    assert activity.activity_type == "TRADE" and activity.to_dict()["type"] == "TRADE"
    assert not hasattr(activity, "type") and activity.is_combo is None


def binding(template):
    return lambda cls, method: template.format(f"{cls}.{method}()")


# A call refused by the method itself: (method, args, kwargs, class, text). The text may
# be a function of the class name and the method, for the binding texts; one ending in
# ": " or ", " is the start of the whole text.
REFUSED = [
    ("positions", (), {}, ValueError, "positions needs user, conditions, or both"),
    ("positions", (), {"conditions": []}, ValueError, "positions without user takes exactly one condition, got 0"),
    # The anchor is checked before the options.
    ("positions", (), {"conditions": ["a", "b"], "filter_type": "cash"}, ValueError,
     "positions without user takes exactly one condition, got 2"),
    ("positions", (), {"user": "w", "sort_direction": "x", "filter_type": "cash"}, ValueError,
     'invalid filter_type "cash", expected one of: CASH, TOKENS'),
    ("positions", (), {"user": "w", "sort_by": "price"}, ValueError,
     'invalid sort_by "price", expected one of: CURRENT_VALUE, PRICE, TOKENS, UNREALIZED_PNL, '
     "REALIZED_PNL, TOTAL_PNL, TIMESTAMP"),
    # Every argument is converted before any check runs.
    ("positions", (), {"filter_type": "cash", "limit": 2.0}, TypeError, "argument 'limit': "),
    ("positions", (), {"user": "w", "limit": -1}, OverflowError, "out of range integral type conversion attempted"),
    ("positions", (), {"user": "w", "include_archived": 1}, TypeError,
     "argument 'include_archived': 'int' object is not an instance of 'bool'"),
    ("positions", ("w",), {}, TypeError, binding("{} takes 0 positional arguments but 1 was given")),
    ("value", ("w",), {"conditions": "abc"}, TypeError, "argument 'conditions': "),
    ("value", (None,), {}, TypeError, "argument 'user': 'None' is not an instance of 'str'"),
    ("value", (5,), {}, TypeError, "argument 'user': 'int' object is not an instance of 'str'"),
    ("user_pnl", ("w",), {"interval": "1D"}, ValueError,
     'invalid interval "1D", expected one of: max, all, 1m, 1w, 1d, 12h, 6h'),
    ("user_pnl", ("w",), {"interval": "6h", "fidelity": "6h"}, ValueError,
     'invalid fidelity "6h", expected one of: 1d, 18h, 12h, 3h, 1h'),
    ("user_pnl", ("w",), {"interval": "1h", "fidelity": "bad"}, ValueError, 'invalid interval "1h", '),
    ("user_pnl", ("w",), {"interval": "bad", "fidelity": 3}, TypeError, "argument 'fidelity': "),
    ("user_volume", ("w",), {"start": 2 ** 63}, OverflowError, ""),
    # No argument at all, refused with the texts of every other route.
    ("status", (1,), {}, TypeError, binding("{} takes 0 positional arguments but 1 was given")),
    ("status", (), {"x": 1}, TypeError, binding("{} got an unexpected keyword argument 'x'")),
    ("combo_positions", (), {}, TypeError, binding("{} missing 1 required positional argument: 'user'")),
    ("combo_positions", (None,), {}, TypeError, "argument 'user': 'None' is not an instance of 'str'"),
    ("combo_positions", ("w",), {"statuses": ["OPEN", "closed", "bogus"]}, ValueError,
     'invalid statuses "closed", expected one of: OPEN, REDEEMABLE, PARTIAL, RESOLVED_WIN, '
     "RESOLVED_LOSS, RESOLVED_PARTIAL"),
    ("combo_positions", ("w",), {"sort_by": "bad", "statuses": ["bad"]}, ValueError, 'invalid statuses "bad", '),
    ("combo_positions", ("w",), {"sort_direction": "bad", "sort_by": "bad"}, ValueError,
     'invalid sort_by "bad", expected one of: FIRST_ENTRY, ENTRY_COST, CURRENT_VALUE, UPDATED'),
    ("activity", ("w",), {"sort_by": "timestamp", "sort_direction": "asc"}, ValueError,
     'invalid sort_by "timestamp", expected one of: TIMESTAMP'),
    ("activity", ("w",), {"sort_by": "TIMESTAMP", "sort_direction": "asc"}, ValueError,
     'invalid sort_direction "asc", expected one of: ASC, DESC'),
    ("activity", ("w",), {"sort_direction": 'a"b\\\n\t\x00\x1b\u0301\u00a0é\''}, ValueError,
     'invalid sort_direction "a\\"b\\\\\\n\\t\\0\\u{1b}\\u{301}\\u{a0}é\'", expected one of: ASC, DESC'),
    ("activity", ("w",), {"sort_direction": ""}, ValueError, 'invalid sort_direction "", expected one of: ASC, DESC'),
    ("activity", ("w",), {"limit": 4294967296}, OverflowError, "out of range integral type conversion attempted"),
    ("activity", ("w",), {"limit": 1.5, "sort_by": "bad"}, TypeError, "argument 'limit': "),
    ("activity", ("w",), {"types": ["TRADE", 1]}, TypeError, "argument 'types': 'int' object is not an instance of 'str'"),
    ("activity", ("w",), {"exclude_deposits_withdrawals": 1}, TypeError,
     "argument 'exclude_deposits_withdrawals': 'int' object is not an instance of 'bool'"),
    ("activity", ("w", 1), {}, TypeError, binding("{} takes 1 positional arguments but 2 were given")),
    ("activity", ("w",), {"k": 1}, TypeError, binding("{} got an unexpected keyword argument 'k'")),
    ("activity", ("w",), {"user": "w"}, TypeError, binding("{} got multiple values for argument 'user'")),
]

WALKED = ("positions", "combo_positions", "activity")


@pytest.mark.parametrize("walk", [False, True], ids=["call", "iter"])
@pytest.mark.parametrize("name,args,kwargs,cls,text", REFUSED)
def test_refused_arguments_raise_from_the_call_and_send_nothing(
        v2, fake_exchange, walk, name, args, kwargs, cls, text):
    if walk and name not in WALKED:
        pytest.skip("not a paged route")
    method = ("iter_" if walk else "") + name
    if callable(text):
        text = text(v2.cls, method)
    # No event loop runs here: an awaitable method raises before it looks for one.
    with pytest.raises(cls) as info:
        getattr(v2.routes, method)(*args, **kwargs)
    assert type(info.value) is cls
    # A text ending in ": " or ", " (or none) is the start of the interpreter's own.
    if text == "" or text.endswith((": ", ", ")):
        assert str(info.value).startswith(text)
    else:
        assert str(info.value) == text
    assert fake_exchange.requests == []


def test_an_awaitable_method_needs_a_running_loop_only_after_its_checks(fake_exchange):
    routes = tessivar.DataApi(base_url=fake_exchange.url).v2()
    with pytest.raises(RuntimeError):
        routes.positions(user="w")
    assert type(routes.iter_positions(user="w")) is tessivar.v2.PageIterator
    assert fake_exchange.requests == []


def test_an_awaitable_sends_when_called_and_raises_when_awaited(fake_exchange):
    fake_exchange.reply("GET", "/v2/positions", Reply.json({"error": "gone"}, status=404))

    async def main():
        routes = tessivar.DataApi(base_url=fake_exchange.url).v2()
        pending = routes.positions(user="w")
        fake_exchange.wait_for_requests(1)  # sent before it is awaited
        with pytest.raises(tessivar.TessivarError):
            await pending

    asyncio.run(main())


V2_ERROR = {"code": "invalid_request", "error": "bad user", "trace_id": "tr-9", "retryable": False,
            "parameter": "user"}


@pytest.mark.parametrize("walk", [False, True], ids=["call", "iter"])
def test_a_v2_error_body_is_mapped_by_its_code(v2, fake_exchange, walk):
    fake_exchange.reply("GET", "/v2/positions", Reply.json(V2_ERROR, status=400, headers=[("Retry-After", "2")]))
    with pytest.raises(tessivar.ValidationError) as info:
        if walk:
            v2.step(v2.routes.iter_positions(user="w"))
        else:
            v2.call(lambda d: d.positions(user="w"))
    e = info.value
    assert e.args == ("Data API 400 invalid_request: bad user (trace_id tr-9)",)
    assert (e.status, e.code, e.retryable, e.trace_id, e.parameter, e.retry_after) == (
        400, "invalid_request", False, "tr-9", "user", 2.0)


# The method table of both route classes, in class order.
METHOD_ORDER = [
    "approvals", "user_pnl", "user_volume", "value", "live_volume", "status", "user_stats",
    "leaderboard_user", "open_interest", "resolutions", "builder_volume", "positions", "iter_positions",
    "combo_positions", "iter_combo_positions", "activity", "iter_activity", "combo_activity",
    "iter_combo_activity", "trades", "iter_trades", "holders", "iter_holders", "prices_history",
    "iter_prices_history", "biggest_winners", "iter_biggest_winners", "builders_leaderboard",
    "iter_builders_leaderboard", "leaderboard", "iter_leaderboard"]


def test_route_classes(form, fake_exchange):  # noqa: F811 - the fixture
    routes = form.client.v2()
    name = "DataV2" if form.awaitable else "DataV2Sync"
    cls = type(routes)
    assert cls is getattr(tessivar.v2, name) and cls.__module__ == "builtins" and cls.__name__ == name
    assert cls.__doc__ == ("Async Data API v2 routes. Obtain with `DataApi().v2()`." if form.awaitable
                           else "Sync Data API v2 routes. Obtain with `DataApiSync().v2()`.")
    with pytest.raises(TypeError):
        cls()
    assert form.client.v2() is not routes
    assert [n for n, v in vars(cls).items() if callable(v) and not n.startswith("__")] == METHOD_ORDER
    assert routes.activity.__text_signature__ == (
        "($self, user, *, types=None, conditions=None, event_ids=None, side=None, start=None, end=None, "
        "sort_by=None, sort_direction=None, exclude_deposits_withdrawals=None, limit=None, cursor=None)")
    assert routes.iter_activity.__doc__ == "Walks every page of `activity`, re-sending these filters on each one."
    assert cls.user_pnl.__doc__ == (
        "`GET /v2/user-pnl`: a wallet's cumulative PnL series. Not the same series as `data.pnl()`.")
    assert cls.status.__text_signature__ == "($self)"
    assert cls.iter_positions.__text_signature__ == (
        "($self, *, user=None, conditions=None, status=None, event_ids=None, title=None, filter_type=None, "
        "filter_amount=None, include_archived=None, sort_by=None, sort_direction=None, start=None, end=None, "
        "limit=None, cursor=None)")


def test_the_route_set_outlives_its_client(form, fake_exchange):  # noqa: F811 - the fixture
    fake_exchange.reply("GET", "/v2/value", Reply.json({"data": ANSWERS["/v2/value"]}))
    v2 = V2(form)
    del form.client  # the only reference to the client object
    assert v2.call(lambda d: d.value("w")).value == 12.0


def test_the_v2_submodule_holds_its_classes_in_order():
    assert tessivar.v2.__all__ == [
        "Approvals", "Position", "ComboPosition", "UserPnlSeries", "UserStats", "UserVolume",
        "PortfolioValue", "Activity", "ComboActivity", "Trade", "MetaHolder", "LiveVolume",
        "OpenInterest", "PricePoint", "Resolution", "BiggestWinner", "BuilderStanding",
        "BuilderVolumePoint", "LeaderboardEntry", "LeaderboardUserEntry", "ServiceStatus",
        "Pagination", "DataV2", "DataV2Sync", "Page", "PageIterator", "PageIteratorSync"]
    for name in tessivar.v2.__all__:
        cls = getattr(tessivar.v2, name)
        assert (cls.__module__, cls.__name__) == ("builtins", name)
    for name in ("Position", "Activity", "Trade", "LiveVolume", "OpenInterest"):
        assert getattr(tessivar.v2, name) is not getattr(tessivar, name)


@pytest.mark.parametrize("value,expected", LIST_ARGUMENTS)
def test_list_arguments_take_any_sequence(v2, fake_exchange, value, expected):
    check_list_argument(lambda v: v2.call(lambda d: d.value("w", conditions=v)), value, expected,
                        "conditions", fake_exchange, joined("condition", ("user", "w")))
