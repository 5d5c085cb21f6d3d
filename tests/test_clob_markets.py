"""ClobMarkets and ClobMarketsSync: every method's request, result, argument errors
and mapped failures, in both forms."""

import asyncio
import collections.abc
import json

import pytest

from clob_support import DETAILS, MARKET, exchange, form, raised  # noqa: F401 - fixtures
from fake_exchange import Reply
from sequences import LIST_ARGUMENTS, check_list_argument, repeated

BOOK = {"market": "m", "asset_id": "t1", "bids": [{"price": "0.50", "size": "10"}], "asks": [], "timestamp": "1",
        "hash": "h"}
LISTING = {"data": [MARKET], "next_cursor": "LTE="}

# Each method: its arguments, the request it sends (method, path, query pairs), the
# scripted answer, and the class and one attribute of the result.
CASES = [
    ("get", ("0xc1",), "GET", "/markets/0xc1", [], MARKET, "ClobMarket", ("condition_id", "c1")),
    ("get_by_token_ids", (["1", "2", "1"],), "GET", "/markets",
     [("clob_token_ids", "1"), ("clob_token_ids", "2"), ("clob_token_ids", "1")], LISTING,
     "ListMarketsResponse", ("next_cursor", "LTE=")),
    ("list", (), "GET", "/markets", [], LISTING, "ListMarketsResponse", ("next_cursor", "LTE=")),
    ("order_book", ("t1",), "GET", "/book", [("token_id", "t1")], BOOK, "OrderBook", ("asset_id", "t1")),
    ("price", ("t1", "buy"), "GET", "/price", [("token_id", "t1"), ("side", "BUY")], {"price": "0.52"},
     "PriceResponse", ("price", "0.52")),
    ("midpoint", ("t1",), "GET", "/midpoint", [("token_id", "t1")], {"mid": "0.5"}, "MidpointResponse",
     ("mid", "0.5")),
    ("prices_history", ("t1",), "GET", "/prices-history", [("market", "t1")],
     {"history": [{"t": 12, "p": 1}]}, "PricesHistoryResponse", ("history", [{"p": 1.0, "t": 12}])),
    ("neg_risk", ("t1",), "GET", "/neg-risk", [("token_id", "t1")], {"neg_risk": True}, "NegRiskResponse",
     ("neg_risk", True)),
    ("fee_rate", ("t1",), "GET", "/fee-rate", [("token_id", "t1")], {"base_fee": 30}, "FeeRateResponse",
     ("base_fee", 30)),
    ("tick_size", ("t1",), "GET", "/tick-size", [("token_id", "t1")], {"minimum_tick_size": 0.01},
     "TickSizeResponse", ("minimum_tick_size", "0.01")),
    ("spread", ("t1",), "GET", "/spread", [("token_id", "t1")], {"spread": "0.02", "bid": "0.49"},
     "SpreadResponse", ("bid", "0.49")),
    ("last_trade_price", ("t1",), "GET", "/last-trade-price", [("token_id", "t1")],
     {"price": "0.4", "side": "SELL"}, "LastTradePriceResponse", ("last_trade_price", None)),
    ("simplified", (), "GET", "/simplified-markets", [], {"data": []}, "ListMarketsResponse", ("data", [])),
    ("sampling", (), "GET", "/sampling-markets", [], {"data": []}, "ListMarketsResponse", ("data", [])),
    ("sampling_simplified", (), "GET", "/sampling-simplified-markets", [], {"data": []}, "ListMarketsResponse",
     ("data", [])),
    ("calculate_price", ("t1", "Sell", "100"), "POST", "/calculate-price", [], {"price": "0.61"},
     "CalculatePriceResponse", ("price", "0.61")),
]

SIGNATURES = {
    "get": "($self, condition_id)",
    "get_by_token_ids": "($self, token_ids)",
    "list": "($self)",
    "order_book": "($self, token_id)",
    "price": "($self, token_id, side)",
    "midpoint": "($self, token_id)",
    "prices_history": "($self, token_id)",
    "neg_risk": "($self, token_id)",
    "fee_rate": "($self, token_id)",
    "tick_size": "($self, token_id)",
    "spread": "($self, token_id)",
    "last_trade_price": "($self, token_id)",
    "simplified": "($self)",
    "sampling": "($self)",
    "sampling_simplified": "($self)",
    "calculate_price": "($self, token_id, side, amount)",
}


@pytest.mark.parametrize("cls", ["ClobMarkets", "ClobMarketsSync"])
def test_method_table(native, cls):
    methods = [name for name in vars(getattr(native, cls)) if not name.startswith("_")]
    assert methods == list(SIGNATURES)
    for name, signature in SIGNATURES.items():
        method = getattr(getattr(native, cls), name)
        assert method.__text_signature__ == signature
        assert method.__doc__ is None


@pytest.mark.parametrize("name,args,method,path,query,answer,cls,attribute", CASES, ids=[c[0] for c in CASES])
def test_each_method_sends_its_request_and_returns_its_record(native, exchange, form, name, args, method, path,
                                                              query, answer, cls, attribute):
    exchange.reply(method, path, Reply.json(answer))
    markets = form.client().markets()
    result = form.call(markets, name, *args)
    assert type(result) is getattr(native, cls)
    assert getattr(result, attribute[0]) == attribute[1]
    (request,) = exchange.requests
    assert (request.method, request.path, request.query) == (method, path, query)
    if method == "POST":
        assert json.loads(request.body) == {"amount": "100", "side": "SELL", "token_id": "t1"}
        assert request.body == b'{"amount":"100","side":"SELL","token_id":"t1"}'
        assert [v for k, v in request.headers if k.lower() == "content-type"] == ["application/json"]
    else:
        assert request.body == b""
        assert request.header("content-type") is None
    assert request.header("POLY_ADDRESS") is None


def test_arguments_may_be_named_in_any_order(exchange, form):
    exchange.reply("GET", "/price", Reply.json({"price": "1"}))
    exchange.reply("POST", "/calculate-price", Reply.json({"price": "1"}))
    markets = form.client().markets()
    form.call(markets, "price", side="SELL", token_id="t")
    form.call(markets, "calculate_price", "t", amount="5", side="buy")
    price, calculated = exchange.requests
    assert price.query == [("token_id", "t"), ("side", "SELL")]
    assert calculated.body == b'{"amount":"5","side":"BUY","token_id":"t"}'


@pytest.mark.parametrize("side,wire", [("buy", "BUY"), ("Buy", "BUY"), ("bUY", "BUY"), ("BUY", "BUY"),
                                       ("sell", "SELL"), ("Sell", "SELL"), ("\u017fell", "SELL")])
def test_sides_in_any_case(exchange, form, side, wire):
    exchange.reply("GET", "/price", Reply.json({"price": "1"}))
    form.call(form.client().markets(), "price", "t", side)
    assert exchange.requests[0].values("side") == [wire]


@pytest.mark.parametrize("side", ["hold", "BUY ", "", "BUYS", "B", "S", "stra\u00dfe", "\u00dfell"])
def test_other_sides_raise_value_error_and_send_nothing(native, exchange, form, side):
    markets = form.client().markets()
    for name, args in (("price", ("t", side)), ("calculate_price", ("t", side, "1"))):
        e = raised(lambda: form.call(markets, name, *args))
        assert type(e) is ValueError
        assert e.args == (f"invalid value '{side}', expected one of: BUY, SELL",)
        assert not hasattr(e, "status")
    assert exchange.requests == []


@pytest.mark.asyncio
async def test_a_bad_side_comes_out_of_the_awaitable(native, exchange):
    markets = native.ClobClient().markets()
    future = markets.price("t", "hold")
    assert isinstance(future, asyncio.Future)
    with pytest.raises(ValueError, match="invalid value 'hold'"):
        await future


@pytest.mark.parametrize(
    "name,args,parameter",
    [
        ("get", (5,), "condition_id"),
        ("order_book", (None,), "token_id"),
        ("price", (1, "buy"), "token_id"),
        ("price", ("t", 1), "side"),
        ("calculate_price", ("t", "buy", 100), "amount"),
        ("get_by_token_ids", ("abc",), "token_ids"),
        ("get_by_token_ids", (["a", 1],), "token_ids"),
        ("get_by_token_ids", ({"a"},), "token_ids"),
        ("get_by_token_ids", (iter(["a"]),), "token_ids"),
    ],
)
def test_wrong_argument_types_raise_at_the_call(native, exchange, form, name, args, parameter):
    markets = form.client().markets()
    # Raised by the call itself, before any awaitable exists.
    with pytest.raises(TypeError, match=rf"^argument '{parameter}': ") as info:
        getattr(markets, name)(*args)
    # The renamed error takes over the conversion error's own cause (it had none),
    # not the conversion error itself.
    assert info.value.__cause__ is None
    assert exchange.requests == []


def test_a_renamed_type_error_takes_over_its_cause(form):
    class Broken(collections.abc.Sequence):
        def __len__(self):
            return 1

        def __getitem__(self, index):
            try:
                raise KeyError("inner")
            except KeyError as inner:
                raise TypeError("broken") from inner

    with pytest.raises(TypeError) as info:
        form.client().markets().get_by_token_ids(Broken())
    assert str(info.value) == "argument 'token_ids': broken"
    assert type(info.value.__cause__) is KeyError


@pytest.mark.parametrize(
    "name,args,kwargs",
    [("get", (), {}), ("get", ("a", "b"), {}), ("list", (1,), {}), ("sampling", (), {"x": 1}),
     ("price", ("t",), {}), ("price", ("t", "buy"), {"token_id": "t"}), ("midpoint", (), {"token": "t"})],
)
def test_wrong_argument_counts_and_names_raise_type_error(native, form, name, args, kwargs):
    with pytest.raises(TypeError):
        getattr(form.client().markets(), name)(*args, **kwargs)


def test_a_lone_surrogate_raises_unicode_encode_error(form):
    with pytest.raises(UnicodeEncodeError):
        form.client().markets().midpoint("\ud800")


def test_text_subclasses_and_sequences_are_accepted(exchange, form):
    class Text(str):
        pass

    exchange.reply("GET", "/markets", Reply.json({"data": []}))
    markets = form.client().markets()
    form.call(markets, "get_by_token_ids", (Text("a"), "b"))
    form.call(markets, "get_by_token_ids", [])
    with_tuple, empty = exchange.requests
    assert with_tuple.query == [("clob_token_ids", "a"), ("clob_token_ids", "b")]
    assert (empty.path, empty.query) == ("/markets", [])


@pytest.mark.parametrize(
    "condition_id,path",
    [("a/b c", "/markets/a%2Fb%20c"), ("100%", "/markets/100%25"), ("\u00e9", "/markets/%C3%A9"), ("", "/markets/"),
     (".", "/markets/%2E"), ("..", "/markets/%2E%2E"), ("...", "/markets/...")],
)
def test_condition_ids_are_one_path_segment(exchange, form, condition_id, path):
    exchange.reply("GET", path, Reply.json(MARKET))
    form.call(form.client().markets(), "get", condition_id)
    assert exchange.requests[0].path == path


def test_values_go_out_unchecked(exchange, form):
    exchange.reply("GET", "/book", Reply.json(BOOK))
    form.call(form.client().markets(), "order_book", "")
    assert exchange.requests[0].query == [("token_id", "")]


@pytest.mark.parametrize(
    "reply,cls,text",
    [
        (Reply.json({"error": "market not found"}, status=404), "ApiError", "API error: 404 - market not found"),
        (Reply.json({"error": "bad token"}, status=400), "ValidationError", "Validation error: bad token"),
        (Reply.json({"error": "FAK order: no match"}, status=400), "ApiError",
         "FAK order killed unmatched: FAK order: no match"),
        (Reply.json({"message": "FOK order was KILLED"}, status=400), "ApiError",
         "FOK order killed unfilled: FOK order was KILLED"),
        (Reply.json({"error": "who are you"}, status=401), "AuthenticationError",
         "Authentication failed: who are you"),
        (Reply.text("slow", status=408), "TimeoutError", "Request timeout"),
        (Reply.text("down", status=503), "ApiError", "API error: 503 - down"),
        (Reply.json({"mid": 0.5}), "ApiError",
         "Serialization error: invalid type: floating point `0.5`, expected a string at line 1 column 10"),
        (Reply.text("", status=204), "ApiError",
         "Serialization error: EOF while parsing a value at line 1 column 0"),
        (Reply(drop=True), "NetworkError", "Network error: error sending request for url "
                                           "(http://127.0.0.1:47312/midpoint?token_id=t)"),
    ],
)
def test_failures_are_mapped_by_their_text(native, exchange, form, reply, cls, text):
    exchange.reply("GET", "/midpoint", reply)
    e = raised(lambda: form.call(form.client().markets(), "midpoint", "t"))
    assert type(e) is getattr(native, cls)
    assert e.args == (text,)
    assert all(getattr(e, name) is None for name in DETAILS)
    assert len(exchange.requests) == 1


def test_rate_limited_answers_are_retried(native, exchange, form):
    exchange.reply("GET", "/midpoint", Reply.json({"error": "slow"}, status=429), Reply.json({"mid": "0.5"}))
    assert form.call(form.client().markets(), "midpoint", "t").mid == "0.5"
    assert len(exchange.requests) == 2


def test_async_calls_need_a_running_loop(native, exchange):
    with pytest.raises(RuntimeError):
        native.ClobClient().markets().list()
    assert exchange.requests == []


@pytest.mark.asyncio
async def test_the_call_runs_on_after_namespace_and_client_are_dropped(native, exchange):
    exchange.reply("GET", "/midpoint", Reply.json({"mid": "0.5"}, head_delay=0.1))
    future = native.ClobClient().markets().midpoint("t")
    assert (await future).mid == "0.5"


@pytest.mark.asyncio
async def test_calls_run_concurrently_and_a_cancelled_one_delivers_nothing(native, exchange):
    exchange.reply("GET", "/midpoint", Reply.json({"mid": "0.5"}, head_delay=0.3))
    markets = native.ClobClient().markets()
    cancelled = markets.midpoint("a")
    kept = [markets.midpoint(str(i)) for i in range(4)]
    exchange.wait_for_requests(5)
    cancelled.cancel()
    assert [r.mid for r in await asyncio.gather(*kept)] == ["0.5"] * 4
    assert cancelled.cancelled()


@pytest.mark.parametrize("value,expected", LIST_ARGUMENTS)
def test_token_ids_take_any_sequence(exchange, form, value, expected):
    exchange.reply("GET", "/markets", Reply.json({"data": []}))
    markets = form.client().markets()
    check_list_argument(lambda v: form.call(markets, "get_by_token_ids", v), value, expected,
                        "token_ids", exchange, repeated("clob_token_ids"))
