"""Argument checks of the Data API v2 feed, board and market routes: raised by the call
itself in both forms (the awaitable one before it looks for an event loop, a walk
before any iterator exists), with their exact texts, and nothing sent."""

from __future__ import annotations

import pytest

import tessivar
from data_support import form  # noqa: F401 - the fixture

PERIODS = "day, week, month, all"
PRICE_INTERVALS = "max, all, 1m, 1w, 1d, 6h, 1h"
OVERFLOW = "out of range integral type conversion attempted"
ONE_SELECTOR = "resolutions takes exactly one of question_id, conditions or event_ids"


def exactly(text: str) -> tuple:
    return ("whole", text)


def starting(text: str) -> tuple:
    return ("start", text)


def not_str(name: str, given: str) -> tuple:
    return exactly(f"argument '{name}': '{given}' object is not an instance of 'str'")


# (method, positional arguments, keywords, exception, its text whole or its start; "{}"
# stands for the class name). A route with a walk is checked in the walk too.
CHECKS = [
    # values refused by their check, matched in exact case
    ("trades", (), {"filter_type": "cash"}, ValueError,
     exactly('invalid filter_type "cash", expected one of: CASH, TOKENS')),
    ("leaderboard", (), {"time_period": "Week"}, ValueError,
     exactly(f'invalid time_period "Week", expected one of: {PERIODS}')),
    ("leaderboard", (), {"board": "pnl"}, ValueError,
     exactly('invalid board "pnl", expected one of: PNL, VOLUME')),
    ("leaderboard", (), {"board": "y", "time_period": "x"}, ValueError,
     exactly(f'invalid time_period "x", expected one of: {PERIODS}')),
    ("leaderboard_user", ("A",), {"time_period": "ALL"}, ValueError,
     exactly(f'invalid time_period "ALL", expected one of: {PERIODS}')),
    ("builders_leaderboard", (), {"time_period": "Month"}, ValueError,
     exactly(f'invalid time_period "Month", expected one of: {PERIODS}')),
    ("biggest_winners", (), {"time_period": "week "}, ValueError,
     exactly(f'invalid time_period "week ", expected one of: {PERIODS}')),
    ("builder_volume", (), {"interval": "Week"}, ValueError,
     exactly(f'invalid interval "Week", expected one of: {PERIODS}')),
    ("prices_history", ("123",), {"interval": "1H"}, ValueError,
     exactly(f'invalid interval "1H", expected one of: {PRICE_INTERVALS}')),
    ("prices_history", ("123",), {"interval": ""}, ValueError,
     exactly(f'invalid interval "", expected one of: {PRICE_INTERVALS}')),
    ("prices_history", ("123",), {"interval": 'a"b\\\n'}, ValueError,
     exactly(f'invalid interval "a\\"b\\\\\\n", expected one of: {PRICE_INTERVALS}')),
    # the selector of resolutions: exactly one present, an empty one included
    ("resolutions", (), {}, ValueError, exactly(ONE_SELECTOR)),
    ("resolutions", (), {"question_id": None, "conditions": None}, ValueError,
     exactly(ONE_SELECTOR)),
    ("resolutions", (), {"question_id": "q", "conditions": []}, ValueError, exactly(ONE_SELECTOR)),
    ("resolutions", (), {"question_id": "", "conditions": [], "event_ids": []}, ValueError,
     exactly(ONE_SELECTOR)),
    # every argument is converted before any value is checked
    ("trades", (), {"filter_type": "x", "limit": "5"}, TypeError, starting("argument 'limit': ")),
    ("leaderboard", (), {"time_period": 7, "board": "y"}, TypeError, not_str("time_period", "int")),
    ("builders_leaderboard", (), {"time_period": "x", "limit": "5"}, TypeError,
     starting("argument 'limit': ")),
    ("biggest_winners", (), {"time_period": "x", "limit": 4294967296}, OverflowError,
     exactly(OVERFLOW)),
    ("builder_volume", (), {"interval": "hourly", "limit": -1}, OverflowError, exactly(OVERFLOW)),
    ("prices_history", ("1",), {"interval": "bad", "limit": -1}, OverflowError,
     exactly(OVERFLOW)),
    ("resolutions", (), {"question_id": 1, "conditions": [], "event_ids": []}, TypeError,
     not_str("question_id", "int")),
    # conversions, in signature order
    ("trades", (), {"limit": -1}, OverflowError, exactly(OVERFLOW)),
    ("trades", (), {"taker_only": 1}, TypeError,
     exactly("argument 'taker_only': 'int' object is not an instance of 'bool'")),
    ("trades", (), {"filter_amount": "0.5"}, TypeError, starting("argument 'filter_amount': ")),
    ("trades", (), {"start": 2**63}, OverflowError, None),
    ("trades", (), {"conditions": "c1"}, TypeError, starting("argument 'conditions': ")),
    ("combo_activity", (None,), {}, TypeError,
     exactly("argument 'user': 'None' is not an instance of 'str'")),
    ("combo_activity", ("W",), {"limit": 4294967296}, OverflowError, exactly(OVERFLOW)),
    ("combo_activity", ("W",), {"conditions": ["a", 1]}, TypeError, not_str("conditions", "int")),
    ("leaderboard_user", (), {"user": None}, TypeError,
     exactly("argument 'user': 'None' is not an instance of 'str'")),
    ("leaderboard", (), {"cursor": 5}, TypeError, not_str("cursor", "int")),
    ("open_interest", (), {"conditions": "abc"}, TypeError, starting("argument 'conditions': ")),
    ("live_volume", (None,), {}, TypeError, starting("argument 'event_ids': ")),
    ("live_volume", ([1, 2],), {}, TypeError, not_str("event_ids", "int")),
    ("holders", ("abc",), {}, TypeError, starting("argument 'conditions': ")),
    ("holders", ("x",), {"limit": -1}, TypeError, starting("argument 'conditions': ")),
    ("holders", (["a"],), {"include_pnl": 1, "limit": -1}, TypeError,
     exactly("argument 'include_pnl': 'int' object is not an instance of 'bool'")),
    ("holders", (["a"],), {"min_balance": "x"}, TypeError, starting("argument 'min_balance': ")),
    ("prices_history", ("1",), {"interval": 1}, TypeError, not_str("interval", "int")),
    ("prices_history", ("1",), {"bucket_seconds": -1}, OverflowError, exactly(OVERFLOW)),
    ("prices_history", ("1",), {"as_of": -(2**63) - 1}, OverflowError, None),
    # binding against the signature
    ("trades", ("U",), {}, TypeError,
     exactly("{}.trades() takes 0 positional arguments but 1 was given")),
    ("combo_activity", (), {}, TypeError,
     exactly("{}.combo_activity() missing 1 required positional argument: 'user'")),
    ("leaderboard_user", ("a",), {"user": "b"}, TypeError,
     exactly("{}.leaderboard_user() got multiple values for argument 'user'")),
    ("leaderboard_user", ("a", "week"), {}, TypeError,
     exactly("{}.leaderboard_user() takes 1 positional arguments but 2 were given")),
    ("builders_leaderboard", (), {"category": "x"}, TypeError,
     exactly("{}.builders_leaderboard() got an unexpected keyword argument 'category'")),
    ("biggest_winners", (), {"user": "u"}, TypeError,
     exactly("{}.biggest_winners() got an unexpected keyword argument 'user'")),
    ("builder_volume", ("week",), {}, TypeError,
     exactly("{}.builder_volume() takes 0 positional arguments but 1 was given")),
    ("open_interest", (["a"],), {}, TypeError,
     exactly("{}.open_interest() takes 0 positional arguments but 1 was given")),
    ("resolutions", ("q",), {}, TypeError,
     exactly("{}.resolutions() takes 0 positional arguments but 1 was given")),
    ("live_volume", (), {}, TypeError,
     exactly("{}.live_volume() missing 1 required positional argument: 'event_ids'")),
    ("holders", (), {"limit": 1}, TypeError,
     exactly("{}.holders() missing 1 required positional argument: 'conditions'")),
    ("prices_history", ("1",), {"token": "1"}, TypeError,
     exactly("{}.prices_history() got an unexpected keyword argument 'token'")),
]  # fmt: skip
WALKS = {"trades", "combo_activity", "leaderboard", "builders_leaderboard", "biggest_winners",
         "holders", "prices_history"}  # fmt: skip

CASES = [(m, a, k, e, t, w) for m, a, k, e, t in CHECKS for w in ((False, True) if m in WALKS else (False,))]


@pytest.fixture
def routes(form):  # noqa: F811 - the fixture
    return form.client.v2()


@pytest.mark.parametrize(
    "method, args, kwargs, error, text, walk",
    CASES,
    ids=[f"{'iter_' if c[5] else ''}{c[0]}-{i}" for i, c in enumerate(CASES)],
)
def test_call_refuses_before_anything_exists(
    routes, fake_exchange, method, args, kwargs, error, text, walk
):
    name = ("iter_" if walk else "") + method
    # No event loop runs here: the awaitable form must refuse before it looks for one.
    with pytest.raises(error) as raised:
        getattr(routes, name)(*args, **kwargs)
    assert type(raised.value) is error
    if text is not None:
        how, expected = text
        expected = expected.replace("{}", type(routes).__name__)
        expected = expected.replace(f".{method}()", f".{name}()")
        got = str(raised.value)
        assert (got if how == "whole" else got[: len(expected)]) == expected
    assert fake_exchange.requests == []


def test_awaitable_route_needs_a_running_loop_after_its_checks(fake_exchange):
    routes = tessivar.DataApi(base_url=fake_exchange.url).v2()
    with pytest.raises(RuntimeError):
        routes.builder_volume(interval="week")
    assert fake_exchange.requests == []
