"""ClobClient and ClobClientSync: construction, namespaces, class properties."""

import threading
import time
import weakref

import pytest

from clob_support import CLOB_PORT, exchange, form  # noqa: F401 - fixtures
from fake_exchange import Reply

CLIENTS = ("ClobClient", "ClobClientSync")
NAMESPACES = ("ClobMarkets", "ClobMarketsSync", "ClobHealth", "ClobHealthSync")


def test_registered_after_the_other_client_classes(native):
    names = native.__all__
    clob = ["ClobClient", "ClobClientSync", "ClobMarkets", "ClobMarketsSync", "ClobHealth", "ClobHealthSync"]
    records = [
        "ClobMarket", "ClobMarketToken", "ListMarketsResponse", "OrderBook", "OrderLevel", "PriceResponse",
        "MidpointResponse", "PriceHistoryPoint", "PricesHistoryResponse", "NegRiskResponse", "FeeRateResponse",
        "TickSizeResponse", "SpreadResponse", "LastTradePriceResponse", "CalculatePriceResponse", "ServerTimeResponse",
    ]
    start = names.index("ClobClient")
    assert names[start : start + 6] == clob
    first = names.index("ClobMarket")
    assert names[first : first + 16] == records
    assert first < start
    assert names[-1] == "v2"


@pytest.mark.parametrize("name", CLIENTS + NAMESPACES)
def test_class_properties(native, name):
    cls = getattr(native, name)
    assert cls.__module__ == "builtins"
    assert cls.__name__ == name
    with pytest.raises(TypeError):
        type("Derived", (cls,), {})


@pytest.mark.parametrize("name", CLIENTS)
def test_client_signature_and_instances(native, name):
    cls = getattr(native, name)
    assert cls.__text_signature__ == "()"
    assert not cls.__doc__  # the signature alone
    assert cls.markets.__text_signature__ == "($self)"
    assert cls.health.__text_signature__ == "($self)"
    client = cls()
    with pytest.raises(AttributeError):
        client.base_url = "http://elsewhere"
    with pytest.raises(TypeError):
        weakref.ref(client)
    assert client == client and client != cls()


@pytest.mark.parametrize("name", CLIENTS)
@pytest.mark.parametrize("args,kwargs", [(("http://x",), {}), ((), {"base_url": "http://x"}), ((), {"timeout_ms": 5})])
def test_constructors_take_no_arguments(native, name, args, kwargs):
    with pytest.raises(TypeError, match="takes 0 positional arguments|unexpected keyword argument"):
        getattr(native, name)(*args, **kwargs)


@pytest.mark.parametrize("name", NAMESPACES)
def test_namespaces_cannot_be_created_directly(native, name):
    with pytest.raises(TypeError, match=rf"^cannot create 'builtins\.{name}' instances$"):
        getattr(native, name)()
    assert getattr(native, name).__doc__ is None


def test_accessors_hand_out_the_matching_form(native):
    client, sync = native.ClobClient(), native.ClobClientSync()
    assert type(client.markets()) is native.ClobMarkets
    assert type(client.health()) is native.ClobHealth
    assert type(sync.markets()) is native.ClobMarketsSync
    assert type(sync.health()) is native.ClobHealthSync
    assert client.markets() is not client.markets()
    for accessor in (client.markets, sync.health):
        with pytest.raises(TypeError):
            accessor(1)


def test_a_namespace_outlives_its_client(native, exchange, form):
    exchange.reply("GET", "/time", Reply.text("42"))
    health = form.client().health()  # the client object is dropped at once
    assert form.call(health, "server_time").time == 42


def test_namespaces_of_one_client_share_its_limits_and_clients_share_nothing(native, exchange):
    # A 429 with Retry-After holds back every request of that client for 2 s.
    exchange.reply("GET", "/midpoint", Reply.json({"error": "slow"}, status=429, headers=[("retry-after", "2")]),
                   Reply.json({"mid": "0.5"}))
    exchange.reply("GET", "/spread", Reply.json({"spread": "0.1"}))
    paused, other = native.ClobClientSync(), native.ClobClientSync()
    worker = threading.Thread(target=lambda: paused.markets().midpoint("t"))
    worker.start()
    exchange.wait_for_requests(1)

    start = time.monotonic()
    other.markets().spread("t")
    unpaused = time.monotonic() - start
    paused.markets().spread("t")  # a second namespace of the paused client
    held = time.monotonic() - start
    worker.join()
    assert unpaused < 1.0
    assert held >= 1.0
