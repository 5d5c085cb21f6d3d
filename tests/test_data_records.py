"""The Data API v1 record classes: properties, the member each reads, to_dict and its
key order, the string form and the representation, and what Python may not do."""

import pytest

import tessivar
from data_support import (ACTIVITY, BUILDER_RANKING, BUILDER_VOLUME, CLOSED_POSITION,
                          LIVE_VOLUME, MARKET_HOLDERS, OPEN_INTEREST, POSITION, TRADE,
                          TRADER_RANKING, USER_TRADED, USER_VALUE)
from fake_exchange import Reply


@pytest.fixture
def fetch(fake_exchange):
    """`fetch(path, answer, call)`: the blocking client's result for that answer."""
    client = tessivar.DataApiSync(base_url=fake_exchange.url)

    def run(path, answer, call):
        fake_exchange.reply("GET", path, Reply.json(answer))
        return call(client)

    return run


def properties(cls):
    return [name for name, member in vars(cls).items() if type(member).__name__ == "getset_descriptor"]


# Every record class with its properties, in the order the class declares them.
PROPERTIES = {
    "Position": [
        "proxy_wallet", "asset", "condition_id", "size", "avg_price", "initial_value",
        "gross_initial_value", "entry_fees_usdc", "current_value", "cash_pnl", "percent_pnl",
        "total_bought", "realized_pnl", "percent_realized_pnl", "cur_price", "redeemable",
        "mergeable", "title", "slug", "icon", "event_slug", "outcome", "outcome_index",
        "opposite_outcome", "opposite_asset", "end_date", "negative_risk"],
    "ClosedPosition": [
        "proxy_wallet", "asset", "condition_id", "avg_price", "total_bought", "realized_pnl",
        "cur_price", "timestamp", "title", "slug", "icon", "event_slug", "outcome",
        "outcome_index", "opposite_outcome", "opposite_asset", "end_date"],
    "Trade": [
        "proxy_wallet", "side", "asset", "condition_id", "size", "price", "timestamp", "title",
        "slug", "icon", "event_slug", "outcome", "outcome_index", "name", "pseudonym",
        "transaction_hash"],
    "Activity": [
        "proxy_wallet", "timestamp", "condition_id", "activity_type", "size", "usdc_size",
        "transaction_hash", "price", "asset", "side", "outcome_index", "title", "slug", "icon",
        "outcome"],
    "UserValue": ["user", "value"],
    "OpenInterest": ["market", "value"],
    "UserTraded": ["user", "traded"],
    "MarketHolders": ["token", "holders"],
    "Holder": [
        "proxy_wallet", "bio", "asset", "pseudonym", "amount", "display_username_public",
        "outcome_index", "name", "profile_image", "verified"],
    "TraderRanking": [
        "rank", "proxy_wallet", "user_name", "vol", "pnl", "profile_image", "x_username",
        "verified_badge"],
    "BuilderRanking": ["rank", "builder", "volume", "active_users", "verified", "builder_logo"],
    "BuilderVolume": [
        "dt", "builder", "builder_logo", "verified", "volume", "active_users", "rank"],
    "LiveVolume": ["total", "markets"],
    "MarketVolume": ["market", "value"],
    "HealthResponse": ["data"],
}


@pytest.mark.parametrize("name", PROPERTIES)
def test_class_shape(native, name):
    cls = getattr(native, name)
    assert cls.__module__ == "builtins" and cls.__doc__ is None
    assert properties(cls) == PROPERTIES[name]
    assert cls.to_dict.__text_signature__ == "($self)"
    with pytest.raises(TypeError, match=rf"^cannot create 'builtins\.{name}' instances$"):
        cls()


def test_position_members_and_key_order(fetch):
    [p] = fetch("/positions", [POSITION], lambda d: d.user("0xw").list_positions())
    # Float members stay floats when whole; integer members are ints.
    assert p.size == 5.0 and type(p.size) is float
    assert p.outcome_index == 0 and type(p.outcome_index) is int
    assert (p.proxy_wallet, p.condition_id, p.cur_price, p.mergeable) == ("0xw", "0xc", 0.6, True)
    # Left out, or sent as null: None, and still present in to_dict as None.
    assert p.icon is None and p.entry_fees_usdc is None and p.gross_initial_value is None
    d = p.to_dict()
    assert list(d) == [
        "asset", "avgPrice", "cashPnl", "conditionId", "curPrice", "currentValue", "endDate",
        "entryFeesUsdc", "eventSlug", "grossInitialValue", "icon", "initialValue", "mergeable",
        "negativeRisk", "oppositeAsset", "oppositeOutcome", "outcome", "outcomeIndex",
        "percentPnl", "percentRealizedPnl", "proxyWallet", "realizedPnl", "redeemable", "size",
        "slug", "title", "totalBought"]
    assert d["entryFeesUsdc"] is None and d["size"] == 5.0
    assert '"size":5.0,' in str(p) and '"entryFeesUsdc":null,' in str(p)
    assert repr(p) == f"Position({p})"


def test_value_string_form(fetch):
    [v] = fetch("/value", [USER_VALUE], lambda d: d.user("0xw").positions_value())
    assert str(v) == '{"user":"0xw","value":12.5}'
    assert repr(v) == 'UserValue({"user":"0xw","value":12.5})'
    assert v.to_dict() == USER_VALUE


def test_closed_position_and_traded(fetch):
    [c] = fetch("/closed-positions", [CLOSED_POSITION], lambda d: d.user("0xw").closed_positions())
    assert c.cur_price == 1.0 and type(c.cur_price) is float
    assert c.timestamp == 1700000000 and c.outcome_index == 1 and c.end_date is None
    t = fetch("/traded", USER_TRADED, lambda d: d.user("0xw").traded())
    assert (t.user, t.traded) == ("0xw", 42) and str(t) == '{"traded":42,"user":"0xw"}'


@pytest.mark.parametrize("side,read", [("BUY", "BUY"), ("SELL", "SELL"), ("sell", "UNKNOWN"),
                                       ("HOLD", "UNKNOWN")])
def test_trade_side(fetch, side, read):
    [t] = fetch("/trades", [dict(TRADE, side=side)], lambda d: d.trades().list())
    assert t.side == read and t.to_dict()["side"] == read


def test_trade_members_without_a_property(fetch):
    [t] = fetch("/trades", [TRADE], lambda d: d.trades().list())
    assert (t.name, t.pseudonym, t.transaction_hash, t.size) == ("nm", None, "0xt", 2.0)
    d = t.to_dict()
    assert (d["bio"], d["profileImage"], d["profileImageOptimized"]) == ("hi", None, None)
    assert not hasattr(t, "bio")


@pytest.mark.parametrize("kind,read", [("REDEEM", "REDEEM"), ("DEPOSIT", "DEPOSIT"),
                                       ("GIFT", "UNKNOWN")])
def test_activity_type_reads_the_type_member(fetch, kind, read):
    [a] = fetch("/activity", [dict(ACTIVITY, type=kind)], lambda d: d.user("0xw").activity())
    assert a.activity_type == read and a.to_dict()["type"] == read


def test_activity_members(fetch):
    [a] = fetch("/activity", [ACTIVITY], lambda d: d.user("0xw").activity())
    # The side stays the text sent; an optional number sent as null reads None.
    assert (a.side, a.price, a.usdc_size, a.outcome_index) == ("", None, 3.0, 1)
    d = a.to_dict()
    assert d["pseudonym"] == "ps" and d["name"] is None and "bio" in d
    assert list(d) == sorted(d)


def test_holders_are_snake_case_dicts(fetch):
    [h] = fetch("/holders", [MARKET_HOLDERS], lambda d: d.holders().list(["m"]))
    assert h.token == "t1"
    [holder] = h.holders
    assert list(holder) == [
        "amount", "asset", "bio", "display_username_public", "name", "outcome_index",
        "profile_image", "profile_image_optimized", "proxy_wallet", "pseudonym", "verified"]
    assert holder["proxy_wallet"] == "0xh" and holder["amount"] == 10.0
    assert holder["outcome_index"] == 0 and holder["verified"] is None
    assert holder["profile_image_optimized"] is None
    assert list(h.to_dict()) == ["holders", "token"]


def test_holders_without_holders(fetch):
    [h] = fetch("/holders", [{"token": "t", "holders": []}], lambda d: d.holders().list(["m"]))
    assert h.holders == [] and str(h) == '{"holders":[],"token":"t"}'


def test_trader_ranking_reads_camel_case(fetch):
    [r] = fetch("/v1/leaderboard", [TRADER_RANKING], lambda d: d.leaderboard().get())
    assert r.rank == "1" and type(r.rank) is str
    assert (r.user_name, r.x_username, r.verified_badge, r.vol) == ("whale", "wh", True, 1000.0)
    assert list(r.to_dict()) == sorted(TRADER_RANKING)


def test_builder_records_write_snake_case(fetch):
    [r] = fetch("/v1/builders/leaderboard", [BUILDER_RANKING], lambda d: d.builders().leaderboard())
    assert list(r.to_dict()) == ["active_users", "builder", "builder_logo", "rank", "verified",
                                 "volume"]
    assert (r.active_users, r.builder_logo, r.rank) == (7, "logo", "2")
    [v] = fetch("/v1/builders/volume", [BUILDER_VOLUME], lambda d: d.builders().volume())
    assert (v.dt, v.builder_logo, v.rank, v.volume, v.active_users) == (
        "2025-01-01T00:00:00Z", None, "4", 12.0, 3)
    assert "builderLogo" not in v.to_dict() and "builder_logo" in v.to_dict()


def test_live_volume_and_open_interest(fetch):
    [lv] = fetch("/live-volume", [LIVE_VOLUME], lambda d: d.live_volume().get(1))
    assert list(lv.to_dict()) == ["markets", "total"]
    assert lv.markets == [{"market": "0xm", "value": 20.0}] and lv.total == 20.0
    [none] = fetch("/live-volume", [{"total": 0, "markets": []}], lambda d: d.live_volume().get(1))
    assert none.markets == []
    [oi] = fetch("/oi", [OPEN_INTEREST], lambda d: d.open_interest().get())
    assert (oi.market, oi.value) == ("0xm", 1500.25)


def test_records_are_read_only_and_results_are_fresh(fetch):
    [h] = fetch("/holders", [MARKET_HOLDERS], lambda d: d.holders().list(["m"]))
    with pytest.raises(AttributeError):
        h.token = "x"
    with pytest.raises(AttributeError):
        h.extra = 1
    h.holders[0]["amount"] = -1
    h.to_dict()["token"] = "changed"
    assert h.holders[0]["amount"] == 10.0 and h.token == "t1"
    with pytest.raises(TypeError):
        h.to_dict(1)


def test_string_escapes(fetch):
    [v] = fetch("/value", [dict(USER_VALUE, user='a"b\\c\n\u00e9')],
                lambda d: d.user("x").positions_value())
    assert str(v) == '{"user":"a\\"b\\\\c\\n\u00e9","value":12.5}'
