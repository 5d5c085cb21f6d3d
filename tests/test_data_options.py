"""Option texts and argument checks of the Data API methods: what each parser takes
and refuses with which text, and whether a refusal comes from the call itself or from
awaiting its result; nothing is sent either way."""

import asyncio

import pytest

import tessivar
from fake_exchange import Reply

PERIODS = "DAY, WEEK, MONTH, ALL"
POSITION_SORTS = "CURRENT, INITIAL, TOKENS, CASH_PNL, PERCENT_PNL, TITLE, RESOLVING, PRICE, AVG_PRICE"
CLOSED_SORTS = "REALIZED_PNL, TITLE, PRICE, AVG_PRICE, TIMESTAMP"
KINDS = ("TRADE, SPLIT, MERGE, REDEEM, REWARD, CONVERSION, MAKER_REBATE, REFERRAL_REWARD, "
         "TAKER_REBATE")
CATEGORIES = ("OVERALL, POLITICS, SPORTS, ESPORTS, CRYPTO, CULTURE, MENTIONS, WEATHER, "
              "ECONOMICS, TECH, FINANCE")


def refused(text, names):
    return f"invalid value '{text}', expected one of: {names}"


def user(d):
    return d.user("0xw")


# (option path, texts accepted with the wire text they give). Each option is reached
# through one method that takes it; the path says where and which key carries it.
ACCEPTED = {
    "period": (lambda d, t: d.leaderboard().get(time_period=t), "/v1/leaderboard", "timePeriod",
               [("day", "DAY"), ("Day", "DAY"), ("ALL", "ALL")]),
    "category": (lambda d, t: d.leaderboard().get(category=t), "/v1/leaderboard", "category",
                 # the ligature fi and the dotless i upper-case to ASCII letters
                 [("\ufb01nance", "FINANCE"), ("pol\u0131tics", "POLITICS"), ("eSports", "ESPORTS")]),
    "order by": (lambda d, t: d.leaderboard().get(order_by=t), "/v1/leaderboard", "orderBy",
                 [("pnl", "PNL"), ("Vol", "VOL")]),
    "sort direction": (lambda d, t: user(d).list_positions(sort_direction=t), "/positions",
                       "sortDirection", [("Asc", "ASC"), ("desc", "DESC")]),
    "position sort": (lambda d, t: user(d).list_positions(sort_by=t), "/positions", "sortBy",
                      [("cash_pnl", "CASH_PNL"), ("price", "PRICE"), ("Avg_Price", "AVG_PRICE")]),
    "closed sort": (lambda d, t: user(d).closed_positions(sort_by=t), "/closed-positions",
                    "sortBy", [("realized_pnl", "REALIZED_PNL"), ("price", "PRICE"),
                               ("timestamp", "TIMESTAMP")]),
    "activity sort": (lambda d, t: user(d).activity(sort_by=t), "/activity", "sortBy",
                      [("timestamp", "TIMESTAMP"), ("tokens", "TOKENS"), ("CASH", "CASH")]),
    "filter type": (lambda d, t: user(d).trades(filter_type=t), "/trades", "filterType",
                    [("cash", "CASH"), ("Tokens", "TOKENS")]),
    "side": (lambda d, t: d.trades().list(side=t), "/trades", "side",
             # the long s upper-cases to S
             [("buy", "BUY"), ("\u017fell", "SELL")]),
    "activity type": (lambda d, t: user(d).activity(activity_type=[t]), "/activity", "type",
                      [("trade", "TRADE"), ("maker_rebate", "MAKER_REBATE"),
                       ("Referral_Reward", "REFERRAL_REWARD"), ("taker_rebate", "TAKER_REBATE")]),
}


@pytest.mark.parametrize("case", ACCEPTED.values(), ids=ACCEPTED.keys())
def test_accepted_texts_go_out_as_their_wire_text(fake_exchange, case):
    call, path, key, texts = case
    fake_exchange.reply("GET", path, Reply.json([]))
    client = tessivar.DataApiSync(base_url=fake_exchange.url)
    for text, _ in texts:
        call(client, text)
    assert [r.values(key) for r in fake_exchange.requests] == [[wire] for _, wire in texts]


# (call, text refused, the names listed). Blocking, so in-task parsers raise from the call too.
REFUSED = {
    "period with a space": (lambda d: d.leaderboard().get(time_period=" day"), " day", PERIODS),
    "empty period": (lambda d: d.builders().volume(time_period=""), "", PERIODS),
    "period of builders": (lambda d: d.builders().leaderboard(time_period="yearly"), "yearly",
                           PERIODS),
    "ascending": (lambda d: user(d).list_positions(sort_direction="ascending"), "ascending",
                  "ASC, DESC"),
    "hyphen": (lambda d: user(d).list_positions(sort_by="cash-pnl"), "cash-pnl", POSITION_SORTS),
    "timestamp for open positions": (
        lambda d: user(d).list_positions(sort_by="timestamp"), "timestamp", POSITION_SORTS),
    "realized pnl for open positions": (
        lambda d: user(d).list_positions(sort_by="realized_pnl"), "realized_pnl", POSITION_SORTS),
    "tokens for closed positions": (
        lambda d: user(d).closed_positions(sort_by="TOKENS"), "TOKENS", CLOSED_SORTS),
    "activity sort by price": (lambda d: user(d).activity(sort_by="price"), "price",
                               "TIMESTAMP, TOKENS, CASH"),
    "deposit, and nothing after it": (
        lambda d: user(d).activity(activity_type=["trade", "deposit", "bogus"]), "deposit", KINDS),
    "withdrawal": (lambda d: user(d).activity(activity_type=["WITHDRAWAL"]), "WITHDRAWAL", KINDS),
    "yield": (lambda d: user(d).activity(activity_type=("yield",)), "yield", KINDS),
    "filter type": (lambda d: user(d).trades(filter_type="amount"), "amount", "CASH, TOKENS"),
    "order by": (lambda d: d.leaderboard().get(order_by="volume"), "volume", "PNL, VOL"),
    "category keeps the caller's text": (
        lambda d: d.leaderboard().get(category="\ufb01nances"), "\ufb01nances", CATEGORIES),
    "side": (lambda d: user(d).trades(side="short"), "short", "BUY, SELL"),
    "side of an activity": (lambda d: user(d).activity(side="Hold"), "Hold", "BUY, SELL"),
    "side of the exchange's trades": (lambda d: d.trades().list(side="b"), "b", "BUY, SELL"),
}


@pytest.mark.parametrize("case", REFUSED.values(), ids=REFUSED.keys())
def test_refused_texts(fake_exchange, case):
    call, text, names = case
    client = tessivar.DataApiSync(base_url=fake_exchange.url)
    with pytest.raises(ValueError) as info:
        call(client)
    assert type(info.value) is ValueError and info.value.args == (refused(text, names),)
    assert fake_exchange.requests == []


CALL, AWAIT = "call", "await"

# (call, exception, its text as a pattern, raised by the call or on await).
ERRORS = {
    # the wallet's methods parse every option at the call
    "bad sort direction": (lambda d: user(d).list_positions(sort_direction="up"), ValueError,
                           "^invalid value 'up'", CALL),
    "conversion before option": (
        lambda d: user(d).list_positions(sort_by="bogus", title=5), TypeError,
        "^argument 'title': ", CALL),
    "side before filter type": (
        lambda d: user(d).trades(filter_type="bad", side="short"), ValueError,
        "^invalid value 'short'", CALL),
    "type error beats bad side": (
        lambda d: user(d).trades(side="short", limit="10"), TypeError, "^argument 'limit': ",
        CALL),
    "activity type before side": (
        lambda d: user(d).activity(side="bad", activity_type=["bad kind"]), ValueError,
        "^invalid value 'bad kind'", CALL),
    "side before sort": (
        lambda d: user(d).activity(sort_by="bad sort", side="bad"), ValueError,
        "^invalid value 'bad'", CALL),
    "bare str market": (lambda d: user(d).list_positions(market="ab"), TypeError,
                        "^argument 'market': ", CALL),
    "dict market": (lambda d: user(d).positions_value(market={"a": 1}), TypeError,
                    "^argument 'market': ", CALL),
    "non-str in market": (lambda d: user(d).closed_positions(event_id=["a", 1]), TypeError,
                          "^argument 'event_id': ", CALL),
    "bare str activity type": (lambda d: user(d).activity(activity_type="TRADE"), TypeError,
                               "^argument 'activity_type': ", CALL),
    "int for a flag": (lambda d: user(d).list_positions(redeemable=0), TypeError,
                       "^argument 'redeemable': ", CALL),
    "int taker only": (lambda d: user(d).trades(taker_only=0), TypeError,
                       "^argument 'taker_only': ", CALL),
    "negative limit": (lambda d: user(d).list_positions(limit=-1), OverflowError,
                       "^out of range integral type conversion attempted$", CALL),
    "limit too large": (lambda d: user(d).closed_positions(offset=2**32), OverflowError,
                        "^out of range integral type conversion attempted$", CALL),
    "float limit": (lambda d: user(d).trades(limit=2.0), TypeError, "^argument 'limit': ", CALL),
    "float start": (lambda d: user(d).activity(start=1.5), TypeError, "^argument 'start': ",
                    CALL),
    "str threshold": (lambda d: user(d).list_positions(size_threshold="1"), TypeError,
                      "^argument 'size_threshold': ", CALL),
    "positional filter": (lambda d: user(d).list_positions(["m"]), TypeError,
                          r"^DataApiUser(Sync)?\.list_positions\(\) takes 0 positional arguments "
                          r"but 1 was given$", CALL),
    "unknown keyword": (lambda d: user(d).activity(kind="x"), TypeError,
                        r"^DataApiUser(Sync)?\.activity\(\) got an unexpected keyword argument "
                        r"'kind'$", CALL),
    "argument to traded": (lambda d: user(d).traded(1), TypeError, None, CALL),
    "argument to ping": (lambda d: d.health().ping(1), TypeError, None, CALL),
    # the exchange's trades parse their two option texts in the task
    "trades side": (lambda d: d.trades().list(side="short"), ValueError,
                    "^invalid value 'short', expected one of: BUY, SELL$", AWAIT),
    "trades side before filter type": (
        lambda d: d.trades().list(filter_type="bad", side="short"), ValueError,
        "^invalid value 'short'", AWAIT),
    "trades filter type": (lambda d: d.trades().list(filter_type="bad"), ValueError,
                           "^invalid value 'bad', expected one of: CASH, TOKENS$", AWAIT),
    "trades conversion beats option": (
        lambda d: d.trades().list(side="short", limit="5"), TypeError, "^argument 'limit': ",
        CALL),
    "trades user not str": (lambda d: d.trades().list(user=1), TypeError, "^argument 'user': ",
                            CALL),
    # so do the leaderboards
    "leaderboard period": (lambda d: d.leaderboard().get(time_period="year"), ValueError,
                           f"^invalid value 'year', expected one of: {PERIODS}$", AWAIT),
    "category before order by": (
        lambda d: d.leaderboard().get(order_by="bad", category="bad category"), ValueError,
        "^invalid value 'bad category'", AWAIT),
    "leaderboard conversion beats option": (
        lambda d: d.leaderboard().get(time_period="bad", limit="10"), TypeError,
        "^argument 'limit': ", CALL),
    "leaderboard limit too large": (lambda d: d.leaderboard().get(limit=2**32), OverflowError,
                                    None, CALL),
    "builders period": (lambda d: d.builders().volume(time_period="yearly"), ValueError,
                        "^invalid value 'yearly'", AWAIT),
    "builders conversion beats option": (
        lambda d: d.builders().leaderboard(time_period="bad", offset=1.0), TypeError,
        "^argument 'offset': ", CALL),
    "volume takes no limit": (lambda d: d.builders().volume(limit=1), TypeError,
                              "unexpected keyword argument 'limit'", CALL),
    # holders, open interest, live volume: conversions only
    "holders bare str": (lambda d: d.holders().list("AB"), TypeError, "^argument 'markets': ",
                         CALL),
    "holders None": (lambda d: d.holders().list(None), TypeError, "^argument 'markets': ", CALL),
    "holders missing": (lambda d: d.holders().list(), TypeError,
                        "missing 1 required positional argument: 'markets'", CALL),
    "holders negative balance": (lambda d: d.holders().list(["a"], min_balance=-1),
                                 OverflowError, None, CALL),
    "holders float balance": (lambda d: d.holders().list(["a"], min_balance=0.5), TypeError,
                              "^argument 'min_balance': ", CALL),
    "open interest bare str": (lambda d: d.open_interest().get(market="ab"), TypeError,
                               "^argument 'market': ", CALL),
    "open interest set": (lambda d: d.open_interest().get(market={"a"}), TypeError,
                          "^argument 'market': ", CALL),
    "open interest positional": (lambda d: d.open_interest().get(["a"]), TypeError, None, CALL),
    "negative event": (lambda d: d.live_volume().get(-1), OverflowError, None, CALL),
    "event too large": (lambda d: d.live_volume().get(2**64), OverflowError, None, CALL),
    "event as digits": (lambda d: d.live_volume().get("1"), TypeError, "^argument 'event_id': ",
                        CALL),
    "event as float": (lambda d: d.live_volume().get(1.0), TypeError, "^argument 'event_id': ",
                       CALL),
    "no event": (lambda d: d.live_volume().get(), TypeError,
                 r"^DataApiLiveVolume(Sync)?\.get\(\) missing 1 required positional argument: "
                 r"'event_id'$", CALL),
}


@pytest.mark.parametrize("case", ERRORS.values(), ids=ERRORS.keys())
def test_blocking_form_raises_from_the_call(fake_exchange, case):
    call, cls, pattern, _ = case
    with pytest.raises(cls, match=pattern) as info:
        call(tessivar.DataApiSync(base_url=fake_exchange.url))
    assert type(info.value) is cls
    assert fake_exchange.requests == []


@pytest.mark.parametrize("case", ERRORS.values(), ids=ERRORS.keys())
def test_awaitable_form_raises_where_the_option_is_checked(fake_exchange, case):
    call, cls, pattern, when = case
    client = tessivar.DataApi(base_url=fake_exchange.url)
    if when == CALL:
        # No loop is running: the call raises before it would look for one.
        with pytest.raises(cls, match=pattern) as info:
            call(client)
        assert type(info.value) is cls
    else:
        with pytest.raises(RuntimeError):
            call(client)

        async def awaited():
            future = call(client)
            assert isinstance(future, asyncio.Future)
            with pytest.raises(cls, match=pattern) as info:
                await future
            assert type(info.value) is cls

        asyncio.run(awaited())
    assert fake_exchange.requests == []
