"""Gamma and GammaSync: construction, the nine accessors, the classes and their text
signatures, and the health probe."""

import asyncio
import time

import pytest

import tessivar
from fake_exchange import Reply
from gamma_support import FORMS, GammaForm, form  # noqa: F401 - fixture

NAMESPACES = ["markets", "events", "series", "tags", "comments", "sports", "search", "user", "health"]
DETAILS = ("status", "code", "retryable", "trace_id", "parameter", "retry_after")

# Every method of every namespace with its text signature, in class order.
SIGNATURES = {
    "Markets": [
        ("get", "($self, id, *, include_tag=None)"),
        ("get_by_slug", "($self, slug, *, include_tag=None)"),
        ("list", "($self, *, limit=None, offset=None, order=None, ascending=None, id=None, "
                 "slug=None, clob_token_ids=None, condition_ids=None, liquidity_num_min=None, "
                 "liquidity_num_max=None, volume_num_min=None, volume_num_max=None, tag_id=None, "
                 "related_tags=None, closed=None, open=None, archived=None)"),
        ("tags", "($self, id)"),
    ],
    "Events": [
        ("list", "($self, *, limit=None, offset=None, order=None, ascending=None, id=None, "
                 "slug=None, tag_id=None, tag_slug=None, active=None, archived=None, "
                 "featured=None, closed=None, liquidity_min=None, liquidity_max=None, "
                 "volume_min=None, volume_max=None)"),
        ("get", "($self, id, *, include_chat=None, include_template=None)"),
        ("get_by_slug", "($self, slug, *, include_chat=None, include_template=None)"),
        ("tags", "($self, id)"),
        ("tweet_count", "($self, id)"),
        ("comment_count", "($self, id)"),
    ],
    "Series": [
        ("list", "($self, *, limit=None, offset=None, ascending=None, closed=None, slug=None, "
                 "include_chat=None, recurrence=None)"),
        ("get", "($self, id, *, include_chat=None)"),
    ],
    "Tags": [
        ("list", "($self, *, limit=None, offset=None, order=None, ascending=None, "
                 "include_template=None, is_carousel=None)"),
        ("get", "($self, id)"),
        ("get_by_slug", "($self, slug)"),
        ("get_related", "($self, id, *, omit_empty=None, status=None)"),
        ("get_related_by_slug", "($self, slug, *, omit_empty=None, status=None)"),
    ],
    "Comments": [
        ("list", "($self, *, limit=None, offset=None, order=None, ascending=None, "
                 "parent_entity_type=None, parent_entity_id=None, get_positions=None, "
                 "holders_only=None)"),
        ("get", "($self, id)"),
        ("by_user", "($self, address)"),
    ],
    "Sports": [
        ("list", "($self)"),
        ("market_types", "($self)"),
        ("list_teams", "($self, *, limit=None, offset=None, order=None, ascending=None, "
                       "league=None, name=None, abbreviation=None)"),
    ],
    "Search": [
        ("public_search", "($self, query, *, limit_per_type=None, page=None, cache=None, "
                          "events_status=None, events_tag=None, keep_closed_markets=None, "
                          "sort=None, search_tags=None, search_profiles=None)"),
    ],
    "User": [("get", "($self, address)")],
    "Health": [("ping", "($self)")],
}


def methods_of(cls):
    return [(k, v.__text_signature__) for k, v in vars(cls).items() if not k.startswith("__")]


@pytest.mark.parametrize("suffix", ["", "Sync"])
@pytest.mark.parametrize("kind", SIGNATURES)
def test_namespace_classes(kind, suffix):
    cls = getattr(tessivar, "Gamma" + kind + suffix)
    assert cls.__module__ == "builtins" and cls.__doc__ is None
    assert methods_of(cls) == SIGNATURES[kind]
    name, signature = SIGNATURES[kind][0]
    assert getattr(cls, name).__doc__ is None
    with pytest.raises(TypeError, match=rf"^cannot create 'builtins\.Gamma{kind}{suffix}' instances$"):
        cls()


@pytest.mark.parametrize("name", ["Gamma", "GammaSync"])
def test_client_classes(name):
    cls = getattr(tessivar, name)
    assert cls.__text_signature__ == "(*, base_url=None, timeout_ms=None, pool_size=None)"
    assert not cls.__doc__  # the text signature is all of it
    assert methods_of(cls) == [(n, "($self)") for n in NAMESPACES]


def test_registry_order():
    names = tessivar.__all__
    start = names.index("Market")
    assert names[start:start + 19] == [
        "Market", "MarketToken", "Event", "SeriesInfo", "SeriesData", "Tag", "RelatedTag",
        "SportMetadata", "Team", "Comment", "CommentProfile", "CommentReaction", "CommentPosition",
        "CountResponse", "Cursor", "SearchResponse", "SearchProfile", "UserResponse", "UserInfo"]
    start = names.index("Gamma")
    kinds = ["Markets", "Events", "Series", "Tags", "Comments", "Sports", "Search", "User", "Health"]
    assert names[start:start + 20] == (["Gamma", "GammaSync"] + ["Gamma" + k for k in kinds]
                                       + ["Gamma" + k + "Sync" for k in kinds])


@pytest.mark.parametrize("name", FORMS)
def test_accessors_hand_out_new_namespaces_of_their_form(name, fake_exchange):
    client = GammaForm(name, fake_exchange.url).client
    suffix = "Sync" if name == "blocking" else ""
    for accessor, kind in zip(NAMESPACES, SIGNATURES):
        first, second = getattr(client, accessor)(), getattr(client, accessor)()
        assert type(first) is getattr(tessivar, "Gamma" + kind + suffix)
        assert first is not second
    with pytest.raises(TypeError):
        client.markets(1)


@pytest.mark.parametrize("cls", [tessivar.Gamma, tessivar.GammaSync])
@pytest.mark.parametrize("settings", [
    {}, {"base_url": None, "timeout_ms": None, "pool_size": None}, {"timeout_ms": 0, "pool_size": 0},
    {"base_url": "ftp://example.invalid/some/path?q=1", "timeout_ms": 2**64 - 1, "pool_size": True},
])
def test_construction_accepts(cls, settings):
    assert type(cls(**settings)) is cls


@pytest.mark.parametrize("cls", [tessivar.Gamma, tessivar.GammaSync])
@pytest.mark.parametrize("args, kwargs, error, text", [
    (("http://x",), {}, TypeError, "{}.__new__() takes 0 positional arguments but 1 was given"),
    ((), {"timeout": 1}, TypeError, "{}.__new__() got an unexpected keyword argument 'timeout'"),
    ((), {"timeout_ms": 1.5}, TypeError,
     "argument 'timeout_ms': 'float' object cannot be interpreted as an integer"),
    ((), {"base_url": b"http://x"}, TypeError,
     "argument 'base_url': 'bytes' object is not an instance of 'str'"),
    ((), {"pool_size": -1}, OverflowError, None),
    ((), {"timeout_ms": 2**64}, OverflowError, None),
])
def test_construction_refuses(cls, args, kwargs, error, text):
    with pytest.raises(error) as info:
        cls(*args, **kwargs)
    assert type(info.value) is error
    if text is not None:
        assert str(info.value) == text.format(cls.__name__)
    else:
        assert "argument '" not in str(info.value)


@pytest.mark.parametrize("cls", [tessivar.Gamma, tessivar.GammaSync])
@pytest.mark.parametrize("url, reason", [
    ("", "relative URL without a base"), ("example.com", "relative URL without a base"),
    ("http://", "empty host"),
])
def test_unusable_base_url(cls, url, reason):
    with pytest.raises(tessivar.TessivarError) as info:
        cls(base_url=url)
    assert type(info.value) is tessivar.ApiError
    assert str(info.value) == "URL error: " + reason
    assert all(getattr(info.value, name) is None for name in DETAILS)


@pytest.mark.parametrize("status", [200, 204, 299])
def test_ping_gives_seconds_without_reading_the_body(form, fake_exchange, status):
    fake_exchange.reply("GET", "/status", Reply(status=status, body=b"not json at all" if status != 204 else b""))
    seconds = form.call(lambda g: g.health().ping())
    assert type(seconds) is float and 0.0 <= seconds < 10.0
    (request,) = fake_exchange.requests
    assert (request.path, request.query) == ("/status", [])


def test_ping_measures_the_wait_for_the_answer(form, fake_exchange):
    fake_exchange.reply("GET", "/status", Reply.text("ok", head_delay=0.3))
    assert 0.25 <= form.call(lambda g: g.health().ping()) < 10.0


@pytest.mark.parametrize("reply, cls, text", [
    (Reply.text("moved", status=300), tessivar.ApiError, "API error: 300 - moved"),
    (Reply.text("slow down", status=429), tessivar.RateLimitError, "Rate limit exceeded: slow down"),
    (Reply.json({"error": "down"}, status=503), tessivar.ApiError, "API error: 503 - down"),
])
def test_ping_failures_are_not_retried(form, fake_exchange, reply, cls, text):
    fake_exchange.reply("GET", "/status", reply, Reply.text("ok"))
    with pytest.raises(cls) as info:
        form.call(lambda g: g.health().ping())
    assert str(info.value) == text
    assert all(getattr(info.value, name) is None for name in DETAILS)
    assert len(fake_exchange.requests) == 1
    # Nothing paused the client: the next probe goes straight out.
    assert form.call(lambda g: g.health().ping()) < 0.4


def test_ping_time_out_is_a_network_error(fake_exchange):
    fake_exchange.reply("GET", "/status", Reply.text("late", head_delay=5))
    with pytest.raises(tessivar.NetworkError) as info:
        tessivar.GammaSync(base_url=fake_exchange.url, timeout_ms=200).health().ping()
    assert str(info.value).startswith("Network error: ")


@pytest.mark.asyncio
async def test_ping_leaves_out_its_wait_for_a_permit(fake_exchange):
    fake_exchange.reply("GET", "/markets", Reply.json([], head_delay=0.8))
    fake_exchange.reply("GET", "/status", Reply.text("ok"))
    client = tessivar.Gamma(base_url=fake_exchange.url)
    held = [client.markets().list() for _ in range(4)]
    await asyncio.get_running_loop().run_in_executor(None, fake_exchange.wait_for_requests, 4)
    start = time.monotonic()
    seconds = await client.health().ping()
    # The probe queued behind the four held requests, yet reports only its own exchange.
    assert time.monotonic() - start >= 0.3 and seconds < 0.3
    await asyncio.gather(*held)
