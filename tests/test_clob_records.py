"""The CLOB record classes: attributes, to_dict, string forms."""

import pytest

from clob_support import MARKET, exchange  # noqa: F401 - fixtures
from fake_exchange import Reply

RECORDS = [
    "ClobMarket", "ClobMarketToken", "ListMarketsResponse", "OrderBook", "OrderLevel", "PriceResponse",
    "MidpointResponse", "PriceHistoryPoint", "PricesHistoryResponse", "NegRiskResponse", "FeeRateResponse",
    "TickSizeResponse", "SpreadResponse", "LastTradePriceResponse", "CalculatePriceResponse", "ServerTimeResponse",
]

# The attributes of each class, in order.
ATTRIBUTES = {
    "ClobMarket": ["condition_id", "question_id", "tokens", "rewards", "minimum_order_size", "minimum_tick_size",
                   "description", "category", "end_date_iso", "question", "active", "closed", "archived",
                   "neg_risk", "neg_risk_market_id", "enable_order_book"],
    "ClobMarketToken": ["token_id", "outcome", "price", "winner"],
    "ListMarketsResponse": ["data", "next_cursor"],
    "OrderBook": ["market", "asset_id", "bids", "asks", "timestamp", "hash", "min_order_size", "tick_size",
                  "neg_risk", "last_trade_price"],
    "OrderLevel": ["price", "size"],
    "PriceResponse": ["price"],
    "MidpointResponse": ["mid"],
    "PriceHistoryPoint": ["timestamp", "price"],
    "PricesHistoryResponse": ["history"],
    "NegRiskResponse": ["neg_risk"],
    "FeeRateResponse": ["base_fee"],
    "TickSizeResponse": ["minimum_tick_size"],
    "SpreadResponse": ["token_id", "spread", "bid", "ask"],
    "LastTradePriceResponse": ["token_id", "last_trade_price", "timestamp"],
    "CalculatePriceResponse": ["price"],
    "ServerTimeResponse": ["time"],
}


@pytest.fixture
def markets(native, exchange):
    return native.ClobClientSync().markets()


@pytest.mark.parametrize("name", RECORDS)
def test_class_pattern(native, name):
    cls = getattr(native, name)
    assert cls.__module__ == "builtins"
    assert cls.__doc__ is None
    with pytest.raises(TypeError, match=rf"^cannot create 'builtins\.{name}' instances$"):
        cls()
    with pytest.raises(TypeError):
        type("Derived", (cls,), {})
    members = [m for m in vars(cls) if not m.startswith("_")]
    assert members == ["to_dict"] + ATTRIBUTES[name]
    assert cls.to_dict.__text_signature__ == "($self)"


def test_order_book(native, exchange, markets):
    exchange.reply("GET", "/book", Reply.json({
        "market": "m", "asset_id": "t", "bids": [{"price": "0.50", "size": "100"}, ["0.4", "1e1"]], "asks": [],
        "timestamp": "17", "hash": "h", "neg_risk": False,
    }))
    book = markets.order_book("t")
    assert book.bids == [{"price": "0.50", "size": "100"}, {"price": "0.4", "size": "10"}]
    assert book.asks == []
    assert book.tick_size is None and book.neg_risk is False
    assert list(book.to_dict()) == ["asks", "asset_id", "bids", "hash", "last_trade_price", "market",
                                    "min_order_size", "neg_risk", "tick_size", "timestamp"]
    text = ('{"asks":[],"asset_id":"t","bids":[{"price":"0.50","size":"100"},{"price":"0.4","size":"10"}],'
            '"hash":"h","last_trade_price":null,"market":"m","min_order_size":null,"neg_risk":false,'
            '"tick_size":null,"timestamp":"17"}')
    assert str(book) == text
    assert repr(book) == f"OrderBook({text})"
    assert type(book.bids[0]) is dict


def test_prices_stay_text(exchange, markets):
    exchange.reply("GET", "/price", Reply.json({"price": "0.52"}))
    price = markets.price("t", "buy")
    assert price.price == "0.52"
    assert str(price) == '{"price":"0.52"}'
    assert repr(price) == 'PriceResponse({"price":"0.52"})'


def test_market(native, exchange, markets):
    exchange.reply("GET", "/markets/c1", Reply.json({
        **MARKET, "tokens": [{"outcome": "Yes", "price": 1}, {"token_id": "t", "outcome": "No", "winner": True}],
        "rewards": {"rates": [{"a": 1}], "min_size": 5}, "minimum_order_size": 5, "accepting_orders": False,
    }))
    market = markets.get("c1")
    assert market.tokens == [{"outcome": "Yes", "price": 1.0, "token_id": None, "winner": None},
                             {"outcome": "No", "price": None, "token_id": "t", "winner": True}]
    assert market.tokens is not market.tokens
    market.tokens.append("changed")
    assert len(market.tokens) == 2
    assert market.rewards == {"min_size": 5, "rates": [{"a": 1}]}
    assert type(market.minimum_order_size) is float and market.minimum_order_size == 5.0
    assert market.minimum_tick_size is None
    assert (market.active, market.closed, market.archived) == (True, False, False)
    assert not hasattr(market, "accepting_orders")
    assert market.to_dict()["accepting_orders"] is False
    assert len(market.to_dict()) == 17


def test_market_without_optional_members(exchange, markets):
    exchange.reply("GET", "/markets/c1", Reply.json(MARKET))
    market = markets.get("c1")
    assert market.rewards is None
    assert market.to_dict()["accepting_orders"] is None
    assert sum(v is None for v in market.to_dict().values()) == 12


def test_listing(native, exchange, markets):
    exchange.reply("GET", "/markets", Reply.json({"data": [MARKET, MARKET], "next_cursor": "MTA="}),
                   Reply.json({"data": []}))
    page = markets.list()
    assert len(page.data) == 2 and type(page.data[0]) is dict
    assert page.data[0]["condition_id"] == "c1" and len(page.data[0]) == 17
    assert page.next_cursor == "MTA="
    empty = markets.list()
    assert (empty.data, empty.next_cursor) == ([], None)
    assert str(empty) == '{"data":[],"next_cursor":null}'


def test_small_answers(native, exchange, markets):
    exchange.reply("GET", "/last-trade-price", Reply.json({}))
    exchange.reply("GET", "/spread", Reply.json({"spread": "0.1"}))
    exchange.reply("GET", "/fee-rate", Reply.json({"base_fee": 4294967295}))
    exchange.reply("GET", "/prices-history", Reply.json({"history": [{"t": 12, "p": 1}, {"t": 13, "p": 0.25}]}))
    exchange.reply("GET", "/tick-size", Reply.json({"minimum_tick_size": "0.010"}))

    last = markets.last_trade_price("t")
    assert not hasattr(last, "price") and not hasattr(last, "side")
    assert last.to_dict() == {"last_trade_price": None, "price": None, "side": None, "timestamp": None,
                              "token_id": None}
    assert str(markets.spread("t")) == '{"ask":null,"bid":null,"spread":"0.1","token_id":null}'
    assert markets.fee_rate("t").base_fee == 4294967295
    history = markets.prices_history("t").history
    assert history == [{"p": 1.0, "t": 12}, {"p": 0.25, "t": 13}]
    assert [type(p["p"]) for p in history] == [float, float]
    assert [type(p["t"]) for p in history] == [int, int]
    assert markets.tick_size("t").minimum_tick_size == "0.010"


def test_attributes_are_read_only(exchange, markets):
    exchange.reply("GET", "/midpoint", Reply.json({"mid": "0.5"}))
    mid = markets.midpoint("t")
    with pytest.raises(AttributeError):
        mid.mid = "1"
    with pytest.raises(AttributeError):
        del mid.mid
    with pytest.raises(AttributeError):
        mid.other = 1
    assert mid.to_dict() is not mid.to_dict()
