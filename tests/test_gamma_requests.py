"""The request every Gamma method sends, in both forms: path, query pairs in order,
and the kind of object that comes back."""

import asyncio

import pytest

import tessivar
from fake_exchange import Reply
from sequences import LIST_ARGUMENTS, check_list_argument, repeated
from gamma_support import (COMMENT, COUNT, EVENT, MARKET, PROFILE, RELATED_TAG, SERIES, SPORT,
                           TAG, TEAM, form)  # noqa: F401 - fixture

# (call, path, query pairs, answer, result class, list result)
CASES = {
    # markets
    "markets.get": (lambda g: g.markets().get("123"), "/markets/123", [], MARKET, "Market", False),
    "markets.get include_tag": (
        lambda g: g.markets().get("123", include_tag=False),
        "/markets/123", [("include_tag", "false")], MARKET, "Market", False),
    "markets.get by keyword": (
        lambda g: g.markets().get(id="9", include_tag=True),
        "/markets/9", [("include_tag", "true")], MARKET, "Market", False),
    "markets.get encoded": (
        lambda g: g.markets().get("a b/c"), "/markets/a%20b%2Fc", [], MARKET, "Market", False),
    "markets.get empty": (lambda g: g.markets().get(""), "/markets/", [], MARKET, "Market", False),
    "markets.get_by_slug": (
        lambda g: g.markets().get_by_slug("x y", include_tag=True),
        "/markets/slug/x%20y", [("include_tag", "true")], MARKET, "Market", False),
    "markets.tags": (lambda g: g.markets().tags("12"), "/markets/12/tags", [], [TAG], "Tag", True),
    "markets.tags empty id": (lambda g: g.markets().tags(""), "/markets//tags", [], [], "Tag", True),
    # A key of dots alone stays in its segment: its dots go out escaped.
    "markets.tags dots": (lambda g: g.markets().tags(".."), "/markets/%2E%2E/tags", [], [], "Tag", True),
    "markets.get dots": (lambda g: g.markets().get(".."), "/markets/%2E%2E", [], MARKET, "Market", False),
    "markets.get_by_slug dot": (
        lambda g: g.markets().get_by_slug("."), "/markets/slug/%2E", [], MARKET, "Market", False),
    "markets.list bare": (lambda g: g.markets().list(), "/markets", [], [MARKET], "Market", True),
    "markets.list worked example": (
        lambda g: g.markets().list(open=True, tag_id=2, limit=5, id=[7, 3]),
        "/markets", [("limit", "5"), ("id", "7"), ("id", "3"), ("tag_id", "2"), ("closed", "false")],
        [], "Market", True),
    "markets.list every filter": (
        lambda g: g.markets().list(
            archived=False, open=False, closed=True, related_tags=True, tag_id=-4,
            volume_num_max=2.5, volume_num_min=0, liquidity_num_max=1e20,
            liquidity_num_min=1000.0, condition_ids=("0xa",), clob_token_ids=["t1", "t2"],
            slug=["a", "b"], id=[3, 1, 3], ascending=False, order="", offset=0, limit=True),
        "/markets",
        [("limit", "1"), ("offset", "0"), ("order", ""), ("ascending", "false"), ("id", "3"),
         ("id", "1"), ("id", "3"), ("slug", "a"), ("slug", "b"), ("clob_token_ids", "t1"),
         ("clob_token_ids", "t2"), ("condition_ids", "0xa"), ("liquidity_num_min", "1000"),
         ("liquidity_num_max", "100000000000000000000"), ("volume_num_min", "0"),
         ("volume_num_max", "2.5"), ("tag_id", "-4"), ("related_tags", "true"),
         ("closed", "true"), ("closed", "true"), ("archived", "false")],
        [], "Market", True),
    "markets.list empty lists and None": (
        lambda g: g.markets().list(id=[], slug=(), limit=None, closed=None),
        "/markets", [], [], "Market", True),
    "markets.list small float": (
        lambda g: g.markets().list(liquidity_num_min=0.25, volume_num_min=1e-7),
        "/markets", [("liquidity_num_min", "0.25"), ("volume_num_min", "0.0000001")], [],
        "Market", True),
    # events
    "events.list bare": (lambda g: g.events().list(), "/events", [], [EVENT], "Event", True),
    "events.list worked example": (
        lambda g: g.events().list(volume_max=5e5, closed=False, id=[7, 3], limit=10),
        "/events", [("limit", "10"), ("id", "7"), ("id", "3"), ("closed", "false"),
                    ("volume_max", "500000")], [], "Event", True),
    "events.list every filter": (
        lambda g: g.events().list(
            volume_max=1.0, volume_min=2, liquidity_max=3.5, liquidity_min=1000, closed=False,
            featured=True, archived=False, active=True, tag_slug="c", tag_id=-1,
            slug=["a", "b"], id=(1, 1), ascending=False, order="volume", offset=4, limit=2),
        "/events",
        [("limit", "2"), ("offset", "4"), ("order", "volume"), ("ascending", "false"),
         ("id", "1"), ("id", "1"), ("slug", "a"), ("slug", "b"), ("tag_id", "-1"),
         ("tag_slug", "c"), ("active", "true"), ("archived", "false"), ("featured", "true"),
         ("closed", "false"), ("liquidity_min", "1000"), ("liquidity_max", "3.5"),
         ("volume_min", "2"), ("volume_max", "1")],
        [], "Event", True),
    "events.get": (
        lambda g: g.events().get("12", include_template=True, include_chat=False),
        "/events/12", [("include_chat", "false"), ("include_template", "true")], EVENT, "Event",
        False),
    "events.get bare": (lambda g: g.events().get("a/b"), "/events/a%2Fb", [], EVENT, "Event", False),
    "events.get_by_slug": (
        lambda g: g.events().get_by_slug("x y", include_chat=True),
        "/events/slug/x%20y", [("include_chat", "true")], EVENT, "Event", False),
    "events.tags": (lambda g: g.events().tags("12"), "/events/12/tags", [], [], "Tag", True),
    "events.tweet_count": (
        lambda g: g.events().tweet_count("12"), "/events/12/tweet-count", [], COUNT,
        "CountResponse", False),
    "events.comment_count": (
        lambda g: g.events().comment_count("12"), "/events/12/comments/count", [], COUNT,
        "CountResponse", False),
    "events.comment_count dots": (
        lambda g: g.events().comment_count(".."), "/events/%2E%2E/comments/count", [], COUNT,
        "CountResponse", False),
    # series
    "series.list bare": (lambda g: g.series().list(), "/series", [], [SERIES], "SeriesData", True),
    "series.list worked example": (
        lambda g: g.series().list(slug=["a", "b"], limit=2, closed=False),
        "/series", [("limit", "2"), ("closed", "false"), ("slug", "a"), ("slug", "b")], [],
        "SeriesData", True),
    "series.list every filter": (
        lambda g: g.series().list(recurrence="daily", include_chat=False, slug=["a", "a"],
                                  closed=True, ascending=False, offset=4294967295, limit=0),
        "/series",
        [("limit", "0"), ("offset", "4294967295"), ("ascending", "false"), ("closed", "true"),
         ("slug", "a"), ("slug", "a"), ("include_chat", "false"), ("recurrence", "daily")],
        [], "SeriesData", True),
    "series.get": (
        lambda g: g.series().get("a/b c", include_chat=True), "/series/a%2Fb%20c",
        [("include_chat", "true")], SERIES, "SeriesData", False),
    "series.get non-ascii": (
        lambda g: g.series().get("\u00e9"), "/series/%C3%A9", [], SERIES, "SeriesData", False),
    # tags
    "tags.list bare": (lambda g: g.tags().list(), "/tags", [], [TAG], "Tag", True),
    "tags.list three pairs": (
        lambda g: g.tags().list(is_carousel=False, limit=10, order=""),
        "/tags", [("limit", "10"), ("order", ""), ("is_carousel", "false")], [], "Tag", True),
    "tags.list every filter": (
        lambda g: g.tags().list(is_carousel=True, include_template=False, ascending=True,
                                order="id", offset=1, limit=0),
        "/tags", [("limit", "0"), ("offset", "1"), ("order", "id"), ("ascending", "true"),
                  ("include_template", "false"), ("is_carousel", "true")], [], "Tag", True),
    "tags.get": (lambda g: g.tags().get("a/b c"), "/tags/a%2Fb%20c", [], TAG, "Tag", False),
    "tags.get_by_slug": (lambda g: g.tags().get_by_slug("s"), "/tags/slug/s", [], TAG, "Tag", False),
    "tags.get_related": (
        lambda g: g.tags().get_related("12", status="x", omit_empty=True),
        "/tags/12/related-tags", [("omit_empty", "true"), ("status", "x")], [RELATED_TAG],
        "RelatedTag", True),
    "tags.get_related dot": (
        lambda g: g.tags().get_related("."), "/tags/%2E/related-tags", [], [], "RelatedTag", True),
    "tags.get_related_by_slug": (
        lambda g: g.tags().get_related_by_slug("s"), "/tags/slug/s/related-tags", [], [],
        "RelatedTag", True),
    # comments
    "comments.list bare": (lambda g: g.comments().list(), "/comments", [], [COMMENT], "Comment", True),
    "comments.list every filter": (
        lambda g: g.comments().list(holders_only=False, get_positions=False, parent_entity_id=-3,
                                    parent_entity_type="eVeNt", ascending=False, order="o",
                                    offset=2, limit=1),
        "/comments",
        [("limit", "1"), ("offset", "2"), ("order", "o"), ("ascending", "false"),
         ("parent_entity_type", "Event"), ("parent_entity_id", "-3"), ("get_positions", "false"),
         ("holders_only", "false")],
        [], "Comment", True),
    "comments.list id alone": (
        lambda g: g.comments().list(parent_entity_id=0), "/comments",
        [("parent_entity_id", "0")], [], "Comment", True),
    "comments.get": (
        lambda g: g.comments().get("a/b c"), "/comments/a%2Fb%20c", [], [COMMENT], "Comment", True),
    "comments.get empty": (lambda g: g.comments().get(""), "/comments/", [], [], "Comment", True),
    "comments.by_user": (
        lambda g: g.comments().by_user("0xAbC"), "/comments/user_address/0xAbC", [], [COMMENT],
        "Comment", True),
    # sports
    "sports.list": (lambda g: g.sports().list(), "/sports", [], [SPORT], "SportMetadata", True),
    "sports.list_teams bare": (lambda g: g.sports().list_teams(), "/teams", [], [TEAM], "Team", True),
    "sports.list_teams worked example": (
        lambda g: g.sports().list_teams(league=["nba", "nfl"], ascending=True, limit=10),
        "/teams", [("limit", "10"), ("ascending", "true"), ("league", "nba"), ("league", "nfl")],
        [], "Team", True),
    "sports.list_teams every filter": (
        lambda g: g.sports().list_teams(abbreviation=["x"], name=["n1", "n2"], league=[],
                                        ascending=False, order="name desc", offset=3, limit=1),
        "/teams", [("limit", "1"), ("offset", "3"), ("order", "name desc"),
                   ("ascending", "false"), ("name", "n1"), ("name", "n2"),
                   ("abbreviation", "x")], [], "Team", True),
    # search
    "search only the query": (
        lambda g: g.search().public_search("election"), "/public-search", [("q", "election")], {},
        "SearchResponse", False),
    "search empty query by keyword": (
        lambda g: g.search().public_search(query=""), "/public-search", [("q", "")], {},
        "SearchResponse", False),
    "search worked example": (
        lambda g: g.search().public_search("election", search_profiles=False, events_tag=[2, -7],
                                           limit_per_type=5),
        "/public-search", [("q", "election"), ("limit_per_type", "5"), ("events_tag", "2"),
                           ("events_tag", "-7"), ("search_profiles", "false")], {},
        "SearchResponse", False),
    "search every option": (
        lambda g: g.search().public_search(
            "q", search_profiles=True, search_tags=False, sort="volume", keep_closed_markets=-1,
            events_tag=(1, 1), events_status="active", cache=False, page=0, limit_per_type=3),
        "/public-search",
        [("q", "q"), ("limit_per_type", "3"), ("page", "0"), ("cache", "false"),
         ("events_status", "active"), ("events_tag", "1"), ("events_tag", "1"),
         ("keep_closed_markets", "-1"), ("sort", "volume"), ("search_tags", "false"),
         ("search_profiles", "true")],
        {}, "SearchResponse", False),
    # user
    "user.get": (
        lambda g: g.user().get("0xAb"), "/public-profile", [("address", "0xAb")], PROFILE,
        "UserResponse", False),
    "user.get awkward address": (
        lambda g: g.user().get(address="a b&c=d#e"), "/public-profile",
        [("address", "a b&c=d#e")], PROFILE, "UserResponse", False),
    "user.get empty address": (
        lambda g: g.user().get(""), "/public-profile", [("address", "")], PROFILE,
        "UserResponse", False),
}


@pytest.mark.parametrize("case", CASES.values(), ids=CASES.keys())
def test_request_and_result(form, fake_exchange, case):
    call, path, query, answer, class_name, is_list = case
    fake_exchange.reply("GET", path, Reply.json(answer))
    result = form.call(call)
    (request,) = fake_exchange.requests
    assert (request.method, request.path, request.query) == ("GET", path, query)
    cls = getattr(tessivar, class_name)
    if is_list:
        assert type(result) is list and len(result) == len(answer)
        assert all(type(item) is cls for item in result)
    else:
        assert type(result) is cls


def test_answers_keep_their_order(form, fake_exchange):
    fake_exchange.reply("GET", "/markets", Reply.json([dict(MARKET, id=str(i)) for i in (3, 1, 2)]))
    assert [m.id for m in form.call(lambda g: g.markets().list())] == ["3", "1", "2"]


def test_closed_and_open_go_out_in_their_own_rows(form, fake_exchange):
    table = [
        (None, None, []), (True, None, ["true"]), (False, None, ["false"]),
        (None, True, ["false"]), (None, False, ["true"]), (True, True, ["true", "false"]),
        (True, False, ["true", "true"]), (False, True, ["false", "false"]),
        (False, False, ["false", "true"]),
    ]
    fake_exchange.reply("GET", "/markets", Reply.json([]))
    for closed, open_, _ in table:
        form.call(lambda g: g.markets().list(open=open_, closed=closed, archived=True))
    for request, (_, _, sent) in zip(fake_exchange.requests, table):
        assert request.values("closed") == sent
        assert request.query[-1] == ("archived", "true")


@pytest.mark.parametrize("text, sent", [
    ("event", "Event"), ("Event", "Event"), ("eVeNt", "Event"), ("series", "Series"),
    ("\u017feries", "Series"), ("perpsasset", "PerpsAsset"), ("PerpsAsset", "PerpsAsset"),
    ("perpsa\u00dfet", "PerpsAsset"),
])
def test_parent_entity_kind_is_matched_without_case(form, fake_exchange, text, sent):
    fake_exchange.reply("GET", "/comments", Reply.json([]))
    form.call(lambda g: g.comments().list(parent_entity_type=text))
    assert fake_exchange.requests[0].query == [("parent_entity_type", sent)]


def test_sync_methods_run_inside_a_coroutine_without_a_loop_of_their_own(fake_exchange):
    fake_exchange.reply("GET", "/tags", Reply.json([TAG]))

    async def inside():
        return tessivar.GammaSync(base_url=fake_exchange.url).tags().list()

    assert [t.id for t in asyncio.run(inside())] == ["3"]


def test_a_base_url_path_and_query_give_way_to_the_route(fake_exchange):
    fake_exchange.reply("GET", "/tags/1", Reply.json(TAG))
    tessivar.GammaSync(base_url=fake_exchange.url + "/api/v9?x=1").tags().get("1")
    (request,) = fake_exchange.requests
    assert (request.path, request.query) == ("/tags/1", [])


@pytest.mark.parametrize("value,expected", LIST_ARGUMENTS)
def test_list_filters_take_any_sequence(form, fake_exchange, value, expected):
    fake_exchange.reply("GET", "/markets", Reply.json([]))
    check_list_argument(lambda v: form.call(lambda g: g.markets().list(slug=v)), value, expected,
                        "slug", fake_exchange, repeated("slug"))
