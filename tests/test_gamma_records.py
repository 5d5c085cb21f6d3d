"""The Gamma record classes: properties and the keys they read, to_dict, the compact
JSON text of str() and repr(), and the plain data of the sports market types."""

import gc
import json

import pytest

import tessivar
from fake_exchange import Reply
from gamma_support import (COMMENT, EVENT, MARKET, PROFILE, SERIES, SPORT, TAG, TEAM, form)  # noqa: F401


@pytest.fixture
def fetch(fake_exchange):
    """Serves `answer` on `path` and returns what `call(GammaSync)` gives for it."""
    client = tessivar.GammaSync(base_url=fake_exchange.url)

    def run(path, answer, call):
        fake_exchange.reply("GET", path, Reply.json(answer))
        return call(client)

    return run


def market(fetch, **members):
    return fetch("/markets/1", dict(MARKET, **members), lambda g: g.markets().get("1"))


def comment(fetch, **members):
    return fetch("/comments/1", [dict(COMMENT, **members)], lambda g: g.comments().get("1"))[0]


def properties(cls):
    return [name for name, member in vars(cls).items() if type(member).__name__ == "getset_descriptor"]


# Every record class with its properties, in the order the class declares them.
PROPERTIES = {
    "Market": [
        "id", "condition_id", "slug", "question", "description", "category", "active", "closed",
        "archived", "question_id", "tokens", "tags", "neg_risk", "volume", "liquidity",
        "volume_num", "liquidity_num", "end_date_iso", "start_date_iso", "volume_24hr",
        "volume_1wk", "volume_1mo", "volume_1yr", "submitted_by", "denomination_token", "image",
        "icon", "outcomes", "outcome_prices", "last_trade_price", "best_bid", "best_ask", "spread",
        "one_day_price_change", "one_week_price_change", "created_at", "updated_at",
        "closed_time", "market_maker_address", "clob_token_ids", "enable_order_book",
        "accepting_orders", "comment_count", "featured", "restricted"],
    "MarketToken": ["token_id", "outcome", "price", "winner"],
    "Event": [
        "id", "ticker", "slug", "title", "subtitle", "description", "start_date", "end_date",
        "image", "icon", "active", "closed", "archived", "featured", "restricted", "liquidity",
        "open_interest", "volume_24hr", "volume_1wk", "volume_1mo", "markets", "tags", "series",
        "neg_risk", "neg_risk_market_id", "created_at", "updated_at", "category",
        "comments_enabled", "competitive"],
    "SeriesInfo": [
        "id", "slug", "title", "ticker", "series_type", "recurrence", "image", "icon", "active",
        "closed", "archived", "volume_24hr", "comment_count"],
    "SeriesData": [
        "id", "slug", "title", "description", "image", "icon", "active", "closed", "archived",
        "tags", "volume", "liquidity", "events", "competitive"],
    "Tag": ["id", "slug", "label", "force_show", "force_hide", "is_carousel", "created_at",
            "updated_at"],
    "RelatedTag": ["id", "tag_id", "related_tag_id", "rank"],
    "CountResponse": ["count"],
    "Comment": [
        "id", "body", "parent_entity_type", "parent_entity_id", "parent_comment_id",
        "user_address", "reply_address", "created_at", "updated_at", "profile", "reactions",
        "report_count", "reaction_count"],
    "CommentProfile": [
        "name", "pseudonym", "display_username_public", "bio", "is_mod", "is_creator",
        "proxy_wallet", "base_address", "profile_image", "profile_image_optimized", "positions"],
    "CommentReaction": ["id", "comment_id", "reaction_type", "icon", "user_address", "created_at",
                        "profile"],
    "CommentPosition": ["token_id", "position_size"],
    "UserResponse": [
        "proxy", "name", "created_at", "profile_image", "display_username_public", "bio",
        "pseudonym", "x_username", "discord_username", "verified_badge", "taker_tier",
        "taker_tier_name", "weighted_volume", "users"],
    "UserInfo": ["id", "creator", "moderator", "community_mod"],
    "SearchResponse": ["profiles", "events", "tags"],
    "SearchProfile": ["name", "display_username_public", "profile_image", "pseudonym", "bio",
                      "proxy_wallet"],
    "Cursor": ["next_cursor"],
    "SportMetadata": ["id", "sport", "image", "resolution", "ordering", "tags", "series"],
    "Team": ["id", "name", "league", "record", "logo", "abbreviation", "alias", "created_at",
             "updated_at"],
}


@pytest.mark.parametrize("name", PROPERTIES)
def test_class_shape(name):
    cls = getattr(tessivar, name)
    assert cls.__name__ == name and cls.__module__ == "builtins" and cls.__doc__ is None
    assert properties(cls) == PROPERTIES[name]
    assert cls.to_dict.__doc__ is None and cls.to_dict.__text_signature__ == "($self)"
    with pytest.raises(TypeError, match=rf"^cannot create 'builtins\.{name}' instances$"):
        cls()


def test_market_properties_read_their_keys(fetch):
    m = market(
        fetch, questionID="0xq", submitted_by="alice", denomationToken="USDC", volume24hr=1.5,
        volume1wk=2, volume1mo=3.25, volume1yr=4.0, volume="1200.5", volumeNum=1200,
        liquidity="7", liquidityNum=7.5, outcomes='["Yes","No"]', outcomePrices='["0.4","0.6"]',
        clobTokenIds='["1","2"]', endDateIso="2024-01-01", createdAt="2024-01-01T00:00:00+02:00",
        negRisk=False, commentCount=12, active=True,
        tokens=[{"tokenId": "t", "outcome": "Yes", "price": "0.4"}],
        tags=[TAG], rewards={"rates": [1, 2]})
    assert (m.id, m.condition_id, m.question, m.market_maker_address) == (
        "1", "0xc", "Will it?", "0xm")
    assert (m.question_id, m.submitted_by, m.denomination_token) == ("0xq", "alice", "USDC")
    assert (m.volume_24hr, m.volume_1wk, m.volume_1mo, m.volume_1yr) == (1.5, 2.0, 3.25, 4.0)
    assert type(m.volume_1wk) is float
    assert (m.volume, m.volume_num, m.liquidity, m.liquidity_num) == ("1200.5", 1200.0, "7", 7.5)
    assert type(m.volume_num) is float
    # Lists that the exchange encodes as text stay that text.
    assert (m.outcomes, m.outcome_prices, m.clob_token_ids) == (
        '["Yes","No"]', '["0.4","0.6"]', '["1","2"]')
    assert (m.end_date_iso, m.created_at) == ("2024-01-01", "2024-01-01T00:00:00+02:00")
    assert (m.neg_risk, m.comment_count, m.active, m.closed, m.slug) == (False, 12, True, None, None)
    assert m.tokens == [{"outcome": "Yes", "price": "0.4", "tokenId": "t", "winner": None}]
    assert m.tags == [{"createdAt": None, "createdBy": None, "forceHide": None, "forceShow": None,
                       "id": "3", "isCarousel": None, "label": "T", "publishedAt": None,
                       "slug": "t", "updatedAt": None, "updatedBy": None}]
    d = m.to_dict()
    assert len(d) == 143 and list(d) == sorted(d, key=lambda k: k.encode())
    assert d["rewards"] == {"rates": [1, 2]} and d["slug"] is None and '"slug":null' in str(m)


def test_absent_lists_are_empty_never_none(fetch):
    m = market(fetch)
    assert m.tokens == [] and m.tags == []
    e = fetch("/events/1", EVENT, lambda g: g.events().get("1"))
    assert (e.markets, e.tags, e.series) == ([], [], [])
    s = fetch("/series/1", SERIES, lambda g: g.series().get("1"))
    assert (s.tags, s.events) == ([], [])
    assert (s.active, s.closed, s.archived) == (True, False, False)
    assert (e.active, m.active) == (None, None)


def test_event_nests_plain_dicts(fetch):
    e = fetch("/events/1", dict(EVENT, markets=[dict(MARKET, tokens=[
        {"tokenId": "t", "outcome": "No", "winner": True}])], series=[
        {"id": "s", "slug": "sl", "title": "T", "volume24hr": 3}], liquidity=10, volume24hr=2,
        negRiskMarketId="0xn", openInterest=1.25), lambda g: g.events().get("1"))
    d = e.to_dict()
    assert len(d) == 81
    (m,) = d["markets"]
    assert len(m) == 143 and m["tokens"][0]["winner"] is True and m["tags"] == []
    (s,) = d["series"]
    assert len(s) == 26 and s["volume24hr"] == 3.0 and e.series[0]["slug"] == "sl"
    assert (e.liquidity, e.volume_24hr, e.neg_risk_market_id, e.open_interest) == (
        10.0, 2.0, "0xn", 1.25)
    assert type(e.liquidity) is float
    # Each read is a fresh copy.
    e.markets.append(1)
    d["markets"].clear()
    assert len(e.markets) == 1 and len(e.to_dict()["markets"]) == 1


def test_series_data_holds_texts_and_event_dicts(fetch):
    s = fetch("/series", [dict(SERIES, tags=["a", "b"], volume=5, liquidity=None,
                                competitive="0.9", events=[EVENT])], lambda g: g.series().list())[0]
    assert (s.tags, s.volume, s.liquidity, s.competitive) == (["a", "b"], 5.0, None, "0.9")
    assert len(s.events) == 1 and len(s.events[0]) == 81 and len(s.to_dict()) == 14


def test_related_tag_and_count(fetch):
    (r,) = fetch("/tags/1/related-tags", [{"id": "7", "tagID": 1, "relatedTagID": 2, "rank": -3}],
                 lambda g: g.tags().get_related("1"))
    assert (r.id, r.tag_id, r.related_tag_id, r.rank) == ("7", 1, 2, -3)
    assert list(r.to_dict()) == ["id", "rank", "relatedTagID", "tagID"]
    assert str(r) == '{"id":"7","rank":-3,"relatedTagID":2,"tagID":1}'
    c = fetch("/events/1/tweet-count", {"count": 5}, lambda g: g.events().tweet_count("1"))
    assert c.count == 5 and type(c.count) is int
    assert str(c) == '{"count":5}' and repr(c) == 'CountResponse({"count":5})'


def test_tag_keeps_its_unexposed_members(fetch):
    t = fetch("/tags/3", dict(TAG, createdBy=4, publishedAt="p", forceShow=True, isCarousel=False),
              lambda g: g.tags().get("3"))
    assert (t.force_show, t.is_carousel, t.force_hide) == (True, False, None)
    assert t.to_dict()["createdBy"] == 4 and t.to_dict()["publishedAt"] == "p"
    assert repr(t) == "Tag(" + str(t) + ")" and len(t.to_dict()) == 11


@pytest.mark.parametrize("text, written", [
    ('a"b\\c', r'"a\"b\\c"'),
    ("line\nnext\ttab\rcr\bbs\fff", r'"line\nnext\ttab\rcr\bbs\fff"'),
    ("\x01\x1f", r'"\u0001\u001f"'),
    ("caf\u00e9 \u2603 \U0001f600", '"caf\u00e9 \u2603 \U0001f600"'),
])
def test_json_text_escapes_only_what_it_must(fetch, text, written):
    m = market(fetch, description=text)
    assert f'"description":{written}' in str(m)
    assert m.description == text


@pytest.mark.parametrize("value, written", [
    (0.0, "0.0"), (1200.0, "1200.0"), (-0.5, "-0.5"), (0.25, "0.25"), (0.00001, "0.00001"),
    (0.000001, "1e-6"), (1.5e-7, "1.5e-7"), (1e15, "1000000000000000.0"), (1e16, "1e+16"),
    (123456789012345678.0, "1.2345678901234568e+17"), (1.7976931348623157e308,
                                                      "1.7976931348623157e+308"),
])
def test_json_text_floats(fetch, value, written):
    m = market(fetch, bestBid=value)
    assert f'"bestBid":{written},' in str(m) and f'"bestBid":{written},' in repr(m)
    assert m.best_bid == value and type(m.best_bid) is float


def test_records_refuse_attribute_changes(fetch):
    m = market(fetch)
    with pytest.raises(AttributeError):
        m.id = "2"
    with pytest.raises(AttributeError):
        del m.id
    with pytest.raises(AttributeError):
        m.anything = 1
    with pytest.raises(TypeError):
        m.to_dict(1)
    assert m != market(fetch) and m == m


def test_comment(fetch):
    c = comment(fetch, parentEntityType="event", parentEntityID=-4, parentCommentID="p",
                createdAt="2024-05-01T10:00:00.5+02:00", updatedAt="2024-05-01T08:00:00Z",
                reactions=[{"id": "r", "commentID": 3, "createdAt": "2024-05-01T08:00:00.123456Z",
                            "profile": {"name": "n"}}],
                profile={"name": "bob", "isMod": False, "profileImageOptimized": {"w": 1},
                         "positions": [{"tokenId": "t", "positionSize": "12.5"}]})
    # A kind the reader does not know reads as "Unknown": the comparison is exact.
    assert c.parent_entity_type == "Unknown" and '"parentEntityType":"Unknown"' in str(c)
    assert (c.parent_entity_id, c.parent_comment_id) == (-4, "p")
    assert (c.created_at, c.updated_at) == ("2024-05-01T08:00:00.500Z", "2024-05-01T08:00:00Z")
    assert len(c.profile) == 11 and c.profile["profileImageOptimized"] == {"w": 1}
    assert c.profile["positions"] == [{"positionSize": "12.5", "tokenId": "t"}]
    (r,) = c.reactions
    assert len(r) == 7 and r["commentID"] == 3 and r["createdAt"] == "2024-05-01T08:00:00.123456Z"
    assert len(r["profile"]) == 11 and r["profile"]["positions"] == []
    assert c.reactions is not c.reactions and c.reactions == c.reactions


@pytest.mark.parametrize("kind, read", [
    ("Event", "Event"), ("Series", "Series"), ("PerpsAsset", "PerpsAsset"), ("SERIES", "Unknown"),
    ("Other", "Unknown"), (None, None),
])
def test_comment_parent_entity_kind(fetch, kind, read):
    assert comment(fetch, parentEntityType=kind).parent_entity_type == read


def test_bare_comment_lists_every_member_in_key_order(fetch):
    c = comment(fetch)
    assert list(json.loads(str(c))) == [
        "body", "createdAt", "id", "parentCommentID", "parentEntityID", "parentEntityType",
        "profile", "reactionCount", "reactions", "replyAddress", "reportCount", "updatedAt",
        "userAddress"]
    assert (c.profile, c.reactions, c.to_dict()["profile"]) == (None, [], None)


@pytest.mark.parametrize("sent, written", [
    ("2024-05-01T10:00:00.5+02:00", "2024-05-01T08:00:00.500Z"),
    ("2024-05-01T08:00:00Z", "2024-05-01T08:00:00Z"),
    ("2024-05-01T08:00:00.000Z", "2024-05-01T08:00:00Z"),
    ("2024-05-01T08:00:00.123456-00:30", "2024-05-01T08:30:00.123456Z"),
    ("2024-05-01T08:00:00.123456789Z", "2024-05-01T08:00:00.123456789Z"),
    ("2024-01-01T00:30:00+01:00", "2023-12-31T23:30:00Z"),
])
def test_team_timestamps_are_written_in_utc(fetch, sent, written):
    (t,) = fetch("/teams", [dict(TEAM, createdAt=sent)], lambda g: g.sports().list_teams())
    assert t.created_at == written and t.updated_at is None and t.id == 9


def test_user_response(fetch):
    u = fetch("/public-profile", dict(PROFILE, proxyWallet="0xp", createdAt="yesterday-ish",
                                      users=[{"id": "u", "creator": True, "mod": False,
                                              "communityMod": True}]),
              lambda g: g.user().get("0xp"))
    assert (u.proxy, u.created_at, u.taker_tier, u.taker_tier_name) == (
        "0xp", "yesterday-ish", 1, "bronze")
    assert u.weighted_volume == 1200.0 and type(u.weighted_volume) is float
    assert u.users == [{"communityMod": True, "creator": True, "id": "u", "mod": False}]
    assert len(u.to_dict()) == 14 and repr(u).startswith("UserResponse({")


def test_user_without_users(fetch):
    u = fetch("/public-profile", dict(PROFILE, users=None), lambda g: g.user().get("0xp"))
    assert u.users == [] and u.verified_badge is None


def test_search_response(fetch):
    s = fetch("/public-search", {"profiles": [{"name": "a"}, None, {"bio": "b"}], "events": [EVENT]},
              lambda g: g.search().public_search("x"))
    assert [p and (p["name"], p["bio"]) for p in s.profiles] == [("a", None), None, (None, "b")]
    assert len(s.profiles[0]) == 6 and len(s.events[0]) == 81 and s.tags == []
    empty = fetch("/public-search", {}, lambda g: g.search().public_search("x"))
    assert (empty.profiles, empty.events, empty.tags) == ([], [], [])
    assert str(empty) == '{"events":[],"profiles":[],"tags":[]}'


def test_sport_metadata_keeps_created_at_without_a_property(fetch):
    (s,) = fetch("/sports", [dict(SPORT, tags="1,2", createdAt="then")], lambda g: g.sports().list())
    assert (s.id, s.sport, s.tags) == (1, "nba", "1,2")
    assert s.to_dict()["createdAt"] == "then" and not hasattr(s, "created_at")


MARKET_TYPES = [
    ("[]", []), ("{}", {}), ("null", None), ('{"b":1,"a":2}', {"a": 2, "b": 1}), ("1", 1),
    ("-1", -1), ("1.5", 1.5), ("2.0", 2.0), ("18446744073709551615", 18446744073709551615),
    ('{"types":["moneyline",{"x":[true,false,null]}]}', {"types": ["moneyline", {"x": [True, False, None]}]}),
]


@pytest.mark.parametrize("body, value", MARKET_TYPES)
def test_market_types_are_plain_data(form, fake_exchange, body, value):
    fake_exchange.reply("GET", "/sports/market-types", Reply.text(body))
    got = form.call(lambda g: g.sports().market_types())
    assert got == value and type(got) is type(value)
    if isinstance(value, dict):
        assert list(got) == sorted(value)


def test_records_of_one_listing_outlive_each_other(fetch):
    answer = [dict(MARKET, id=str(i), description=f"market {i} " * 40, unknownMember={"x": [i]})
              for i in range(3)]
    listing = fetch("/markets", answer, lambda g: g.markets().list())
    kept = listing[1]
    expected = (kept.to_dict(), str(kept), kept.description)
    del listing
    gc.collect()
    # New answers take the freed memory; the kept record still reads its own.
    fetch("/markets", [dict(MARKET, id="9", description="other " * 40)] * 3,
          lambda g: g.markets().list())
    assert (kept.to_dict(), str(kept), kept.description) == expected
    assert kept.id == "1" and expected[2] == "market 1 " * 40

