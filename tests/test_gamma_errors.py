"""Failures of the Gamma methods: argument errors at the call, refused parent-entity
kinds, and failed requests mapped to the module's exceptions."""


import pytest

import tessivar
from fake_exchange import Reply
from ports import unused_port
from gamma_support import FORMS, MARKET, TAG, GammaForm, form  # noqa: F401 - fixture

DETAILS = ("status", "code", "retryable", "trace_id", "parameter", "retry_after")

# Looks like NumPy's boolean scalar to the binder, without needing NumPy: the Gamma
# flags take a `bool` and nothing else.
NUMPY_BOOL = type("bool_", (), {"__module__": "numpy", "__bool__": lambda self: True})()

# (namespace, call, error class, text; "{}" stands for the class name)
ARGUMENT_ERRORS = {
    "route key missing": (
        "user", lambda ns: ns.get(), TypeError,
        "{}.get() missing 1 required positional argument: 'address'"),
    "query missing": (
        "search", lambda ns: ns.public_search(), TypeError,
        "{}.public_search() missing 1 required positional argument: 'query'"),
    "route key None": (
        "markets", lambda ns: ns.get(None), TypeError, "argument 'id': 'None' is not an instance of 'str'"),
    "route key int": (
        "events", lambda ns: ns.get(12), TypeError, "argument 'id': 'int' object is not an instance of 'str'"),
    "address None": (
        "user", lambda ns: ns.get(None), TypeError, "argument 'address': 'None' is not an instance of 'str'"),
    "list takes keywords only": (
        "markets", lambda ns: ns.list(5), TypeError, "{}.list() takes 0 positional arguments but 1 was given"),
    "keyword-only flag given positionally": (
        "series", lambda ns: ns.get("1", True), TypeError,
        "{}.get() takes 1 positional arguments but 2 were given"),
    "unknown keyword": (
        "tags", lambda ns: ns.list(limits=1), TypeError, "{}.list() got an unexpected keyword argument 'limits'"),
    "route key twice": (
        "comments", lambda ns: ns.get("1", id="2"), TypeError, "{}.get() got multiple values for argument 'id'"),
    "no-argument method": ("health", lambda ns: ns.ping(1), TypeError, None),
    "sports list takes nothing": ("sports", lambda ns: ns.list(limit=1), TypeError, None),
    "limit negative": (
        "markets", lambda ns: ns.list(limit=-1), OverflowError, "out of range integral type conversion attempted"),
    "limit too large": (
        "events", lambda ns: ns.list(limit=4294967296), OverflowError,
        "out of range integral type conversion attempted"),
    "keep_closed_markets too large": (
        "search", lambda ns: ns.public_search("q", keep_closed_markets=2**31), OverflowError,
        "out of range integral type conversion attempted"),
    "tag_id beyond 64 bits": ("markets", lambda ns: ns.list(tag_id=2**63), OverflowError, None),
    "flag given an int": (
        "search", lambda ns: ns.public_search("q", cache=1), TypeError,
        "argument 'cache': 'int' object is not an instance of 'bool'"),
    "flag given a NumPy boolean": (
        "markets", lambda ns: ns.list(closed=NUMPY_BOOL), TypeError,
        "argument 'closed': 'bool_' object is not an instance of 'bool'"),
    "text list given a str": (
        "events", lambda ns: ns.list(slug="a"), TypeError, "argument 'slug': Can't extract `str` to `Vec`"),
    "int list given a str": (
        "search", lambda ns: ns.public_search("q", events_tag="12"), TypeError,
        "argument 'events_tag': Can't extract `str` to `Vec`"),
    "int list with a text": (
        "markets", lambda ns: ns.list(id=[1, "2"]), TypeError,
        "argument 'id': 'str' object cannot be interpreted as an integer"),
    "float given a text": (
        "markets", lambda ns: ns.list(liquidity_num_min="1"), TypeError,
        "argument 'liquidity_num_min': must be real number, not str"),
    "order given an int": (
        "sports", lambda ns: ns.list_teams(order=1), TypeError,
        "argument 'order': 'int' object is not an instance of 'str'"),
    "status given an int": (
        "tags", lambda ns: ns.get_related("1", status=2), TypeError,
        "argument 'status': 'int' object is not an instance of 'str'"),
    "parent entity id given a float": (
        "comments", lambda ns: ns.list(parent_entity_id=1.0), TypeError,
        "argument 'parent_entity_id': 'float' object cannot be interpreted as an integer"),
    "lone surrogate": ("tags", lambda ns: ns.get("\ud800"), UnicodeEncodeError, None),
}


@pytest.mark.parametrize("name", FORMS)
@pytest.mark.parametrize("case", ARGUMENT_ERRORS.values(), ids=ARGUMENT_ERRORS.keys())
def test_argument_errors_raise_at_the_call(fake_exchange, name, case):
    namespace, call, cls, text = case
    ns = getattr(GammaForm(name, fake_exchange.url).client, namespace)()
    # The awaitable form raises before it looks for a running loop, of which there is none.
    with pytest.raises(cls) as info:
        call(ns)
    if text is not None:
        assert str(info.value) == text.format(type(ns).__name__)
    assert fake_exchange.requests == []


def test_a_conversion_error_keeps_its_cause(form):
    with pytest.raises(TypeError) as info:
        form.client.markets().list(offset="3")
    assert type(info.value.__cause__) is TypeError


def test_awaitable_needs_a_running_loop(fake_exchange):
    with pytest.raises(RuntimeError, match="no running event loop"):
        tessivar.Gamma(base_url=fake_exchange.url).markets().list()
    assert fake_exchange.requests == []


@pytest.mark.parametrize("text", [
    "perps_asset", "PERPS ASSET", " event", "event ", "", "events", "\u00e9vent",
])
def test_refused_parent_entity_kind_raises_value_error_and_sends_nothing(form, fake_exchange, text):
    # The awaitable is returned; the refusal comes when it is awaited.
    with pytest.raises(ValueError) as info:
        form.call(lambda g: g.comments().list(limit=1, parent_entity_type=text))
    assert type(info.value) is ValueError
    assert str(info.value) == f"invalid value '{text}', expected one of: EVENT, SERIES, PERPSASSET"
    assert fake_exchange.requests == []


# (reply, class, text)
FAILURES = {
    "404": (Reply.text("not found", status=404), tessivar.ApiError, "API error: 404 - not found"),
    "500 with a JSON message": (
        Reply.json({"message": "boom"}, status=500), tessivar.ApiError, "API error: 500 - boom"),
    "400": (Reply.json({"error": "bad limit"}, status=400), tessivar.ValidationError,
            "Validation error: bad limit"),
    "401": (Reply.text("who?", status=401), tessivar.AuthenticationError,
            "Authentication failed: who?"),
    "403": (Reply.text("no", status=403), tessivar.AuthenticationError, "Authentication failed: no"),
    "408": (Reply.text("slow", status=408), tessivar.TimeoutError, "Request timeout"),
    "503 mentioning a connection": (
        Reply.text("connection reset", status=503), tessivar.NetworkError,
        "API error: 503 - connection reset"),
    "body that is not JSON": (Reply.text("<html>"), tessivar.ApiError, None),
    "object where a list is due": (Reply.json({"id": "1"}), tessivar.ApiError, None),
    "trailing data": (Reply.text("[] []"), tessivar.ApiError, None),
    "dropped connection": (Reply(drop=True), tessivar.NetworkError, None),
}


@pytest.mark.parametrize("case", FAILURES.values(), ids=FAILURES.keys())
def test_failed_requests_are_mapped(form, fake_exchange, case):
    reply, cls, text = case
    fake_exchange.reply("GET", "/comments", reply)
    with pytest.raises(tessivar.TessivarError) as info:
        form.call(lambda g: g.comments().list())
    e = info.value
    assert type(e) is cls
    if text is not None:
        assert str(e) == text and e.args == (text,)
    elif cls is tessivar.ApiError:
        assert str(e).startswith("Serialization error: ")
    else:
        assert str(e).startswith("Network error: ")
    assert all(getattr(e, name) is None for name in DETAILS)


def test_the_client_stays_usable_after_a_failure(form, fake_exchange):
    fake_exchange.reply("GET", "/tags/1", Reply.text("nope", status=404), Reply.json(TAG))
    with pytest.raises(tessivar.ApiError):
        form.call(lambda g: g.tags().get("1"))
    assert form.call(lambda g: g.tags().get("1")).id == "3"


def test_429_is_retried_then_succeeds(form, fake_exchange):
    fake_exchange.reply("GET", "/markets/1", Reply.text("slow down", status=429),
                        Reply.text("later", status=425), Reply.json(MARKET))
    assert form.call(lambda g: g.markets().get("1", include_tag=True)).id == "1"
    requests = fake_exchange.requests
    assert len(requests) == 3
    assert all(r.query == [("include_tag", "true")] for r in requests)


def test_429_that_persists_raises_rate_limit_error(form, fake_exchange):
    fake_exchange.reply("GET", "/tags", Reply.text("slow down", status=429, headers=[("Retry-After", "0")]))
    with pytest.raises(tessivar.RateLimitError) as info:
        form.call(lambda g: g.tags().list())
    assert str(info.value) == "Rate limit exceeded: slow down"
    assert len(fake_exchange.requests) == 4  # the first attempt and three retries


def test_time_out_is_a_network_error(fake_exchange):
    fake_exchange.reply("GET", "/events", Reply.json([], head_delay=5))
    client = tessivar.GammaSync(base_url=fake_exchange.url, timeout_ms=200)
    with pytest.raises(tessivar.NetworkError) as info:
        client.events().list()
    assert str(info.value).startswith("Network error: ")


def test_nothing_listening_is_a_network_error(form):
    client = GammaForm(form.name, f"http://127.0.0.1:{unused_port()}")
    with pytest.raises(tessivar.NetworkError):
        client.call(lambda g: g.user().get("0x"))
