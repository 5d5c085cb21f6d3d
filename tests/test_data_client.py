"""DataApi and DataApiSync: construction, the accessors, the classes with their text
signatures, and where the module registers them."""

import gc

import pytest

import tessivar
from data_support import OPEN_INTEREST, form  # noqa: F401 - fixture
from fake_exchange import Reply

# The data host of the test build, for the client built with no arguments.
DATA_PORT = 47313

ACCESSORS = ["user", "trades", "holders", "open_interest", "live_volume", "leaderboard",
             "builders", "health"]

# Every namespace class (without its suffix) and its methods' text signatures, in order.
SIGNATURES = {
    "DataApiUser": [
        ("list_positions", "($self, *, market=None, event_id=None, size_threshold=None, "
                           "redeemable=None, mergeable=None, limit=None, offset=None, "
                           "sort_by=None, sort_direction=None, title=None)"),
        ("positions_value", "($self, *, market=None)"),
        ("closed_positions", "($self, *, market=None, event_id=None, title=None, limit=None, "
                             "offset=None, sort_by=None, sort_direction=None)"),
        ("traded", "($self)"),
        ("trades", "($self, *, market=None, event_id=None, side=None, taker_only=None, "
                   "filter_type=None, filter_amount=None, limit=None, offset=None)"),
        ("activity", "($self, *, market=None, event_id=None, activity_type=None, side=None, "
                     "start=None, end=None, limit=None, offset=None, sort_by=None, "
                     "sort_direction=None)"),
    ],
    "DataApiTrades": [
        ("list", "($self, *, user=None, market=None, event_id=None, side=None, taker_only=None, "
                 "filter_type=None, filter_amount=None, limit=None, offset=None)"),
    ],
    "DataApiHolders": [("list", "($self, markets, *, limit=None, min_balance=None)")],
    "DataApiOpenInterest": [("get", "($self, *, market=None)")],
    "DataApiLiveVolume": [("get", "($self, event_id)")],
    "DataApiLeaderboard": [
        ("get", "($self, *, category=None, time_period=None, order_by=None, limit=None, "
                "offset=None, user=None, user_name=None)"),
    ],
    "DataApiBuilders": [
        ("leaderboard", "($self, *, time_period=None, limit=None, offset=None)"),
        ("volume", "($self, *, time_period=None)"),
    ],
    "DataApiHealth": [("ping", "($self)")],
}


def methods_of(cls):
    return [(k, v.__text_signature__) for k, v in vars(cls).items() if not k.startswith("__")]


@pytest.mark.parametrize("suffix", ["", "Sync"])
def test_client_classes(suffix):
    cls = getattr(tessivar, "DataApi" + suffix)
    assert cls.__module__ == "builtins" and cls.__name__ == "DataApi" + suffix
    assert cls.__text_signature__ == "(*, base_url=None, timeout_ms=None, pool_size=None)"
    assert methods_of(cls) == [("user", "($self, address)")] + [
        (name, "($self)") for name in ACCESSORS[1:]] + [("v2", "($self)")]
    assert cls.v2.__doc__ == (
        "The Data API v2 routes, sharing this client's connection pool and rate limiter.")


@pytest.mark.parametrize("suffix", ["", "Sync"])
@pytest.mark.parametrize("name", SIGNATURES)
def test_namespace_classes(name, suffix):
    cls = getattr(tessivar, name + suffix)
    assert cls.__module__ == "builtins" and cls.__doc__ is None
    assert methods_of(cls) == SIGNATURES[name]
    with pytest.raises(TypeError, match=rf"^cannot create 'builtins\.{name}{suffix}' instances$"):
        cls()


def test_accessors_hand_out_new_objects_of_their_form(form):
    client = form.client
    for name in ACCESSORS:
        args = ("0x",) if name == "user" else ()
        first, second = getattr(client, name)(*args), getattr(client, name)(*args)
        expected = "DataApi" + "".join(p.capitalize() for p in name.split("_")) + form.suffix()
        assert type(first).__name__ == expected and first is not second


ARGUMENT_ERRORS = {
    "positional": (lambda cls: cls("http://x"), TypeError, None),
    "unknown keyword": (lambda cls: cls(url="http://x"), TypeError,
                        "got an unexpected keyword argument 'url'"),
    "float timeout": (lambda cls: cls(timeout_ms=1.5), TypeError, "^argument 'timeout_ms': "),
    "str pool size": (lambda cls: cls(pool_size="10"), TypeError, "^argument 'pool_size': "),
    "bytes base url": (lambda cls: cls(base_url=b"http://x"), TypeError, "^argument 'base_url': "),
    "negative pool size": (lambda cls: cls(pool_size=-1), OverflowError, None),
    "huge timeout": (lambda cls: cls(timeout_ms=2**64), OverflowError, None),
    "empty base url": (lambda cls: cls(base_url=""), tessivar.ApiError, "^URL error: "),
    "relative base url": (lambda cls: cls(base_url="data.example"), tessivar.ApiError,
                          "^URL error: "),
}


@pytest.mark.parametrize("suffix", ["", "Sync"])
@pytest.mark.parametrize("case", ARGUMENT_ERRORS.values(), ids=ARGUMENT_ERRORS.keys())
def test_constructor_refusals(case, suffix):
    make, cls, pattern = case
    with pytest.raises(cls, match=pattern) as info:
        make(getattr(tessivar, "DataApi" + suffix))
    assert type(info.value) is cls


def test_accessor_arguments_are_checked(form):
    client = form.client
    with pytest.raises(TypeError, match="^argument 'address': "):
        client.user(5)
    with pytest.raises(TypeError, match="missing 1 required positional argument: 'address'"):
        client.user()
    with pytest.raises(TypeError):
        client.trades(1)
    with pytest.raises(TypeError):
        client.health(x=1)


def test_settings_are_taken_as_given(fake_exchange):
    fake_exchange.reply("GET", "/oi", Reply.json([OPEN_INTEREST]))
    # 0 is passed on unchanged, a bool is an int, None keeps the default.
    client = tessivar.DataApiSync(base_url=fake_exchange.url, timeout_ms=None, pool_size=True)
    assert len(client.open_interest().get()) == 1
    assert len(tessivar.DataApiSync(base_url=fake_exchange.url, pool_size=0).open_interest().get()) == 1


@pytest.mark.parametrize("make", [lambda: tessivar.DataApiSync(),
                                  lambda: tessivar.DataApiSync(base_url=None, timeout_ms=None,
                                                               pool_size=None)],
                         ids=["no arguments", "all None"])
def test_default_host(fake_exchange_on, make):
    exchange = fake_exchange_on(DATA_PORT)
    exchange.reply("GET", "/oi", Reply.json([]))
    assert make().open_interest().get() == []
    assert [r.path for r in exchange.requests] == ["/oi"]


def test_namespace_outlives_its_client(fake_exchange):
    fake_exchange.reply("GET", "/oi", Reply.json([OPEN_INTEREST]))
    ns = tessivar.DataApiSync(base_url=fake_exchange.url).open_interest()
    gc.collect()
    assert ns.get()[0].market == "0xm"


def test_registration_order(native):
    names = native.__all__
    records = ["Position", "ClosedPosition", "Trade", "Activity", "UserValue", "OpenInterest",
               "UserTraded", "MarketHolders", "Holder", "TraderRanking", "BuilderRanking",
               "BuilderVolume", "LiveVolume", "MarketVolume", "HealthResponse"]
    start = names.index("UserInfo") + 1  # the last Gamma record class
    assert names[start:start + len(records) + 1] == records + ["ClobMarket"]
    clients = ["DataApi", "DataApiSync"]
    for name in SIGNATURES:
        clients += [name, name + "Sync"]
    start = names.index("GammaHealthSync") + 1  # the last Gamma client class
    assert names[start:start + len(clients) + 1] == clients + ["ClobClient"]
