"""Failed Data API v1 requests and the health probe: a v2 error body on a v1 route, core
errors, answers that do not decode, the holders' null answer, cancellation."""

import asyncio
import gc
import time

import pytest

import tessivar
from data_support import DETAILS, OPEN_INTEREST, TRADE, form  # noqa: F401 - fixture
from fake_exchange import Reply


def v2_body(code, **members):
    return dict({"code": code, "error": "went wrong", "trace_id": "tr-1", "retryable": False},
                **members)


# (status, body, Retry-After, class, code read back, parameter, retry_after)
V2_ERRORS = {
    "invalid request with a parameter": (
        400, v2_body("invalid_request", parameter="limit"), None, tessivar.ValidationError,
        "invalid_request", "limit", None),
    "unauthorized is not an authentication error": (
        401, v2_body("unauthorized", retryable=True), "2.5", tessivar.ApiError, "unauthorized",
        None, 2.5),
    "not found": (404, v2_body("not_found"), None, tessivar.ApiError, "not_found", None, None),
    "method not allowed": (405, v2_body("method_not_allowed"), None, tessivar.ApiError,
                           "method_not_allowed", None, None),
    "request timeout": (504, v2_body("request_timeout"), " 3 ", tessivar.TimeoutError,
                        "request_timeout", None, 3.0),
    # The class follows the code, whatever the status.
    "rate limited": (400, v2_body("rate_limited", retryable=True), "1", tessivar.RateLimitError,
                     "rate_limited", None, 1.0),
    "dependency unavailable": (503, v2_body("dependency_unavailable"), "soon", tessivar.ApiError,
                               "dependency_unavailable", None, None),
    "internal with extra members": (500, v2_body("internal", detail={"x": 1}), "-1",
                                    tessivar.ApiError, "internal", None, None),
    "a code it does not know": (418, v2_body("teapot"), None, tessivar.ApiError, "unknown",
                                None, None),
}


@pytest.mark.parametrize("case", V2_ERRORS.values(), ids=V2_ERRORS.keys())
def test_v2_error_body_on_a_v1_route(form, fake_exchange, case):
    status, body, retry_after_header, cls, code, parameter, retry_after = case
    headers = [("Retry-After", retry_after_header)] if retry_after_header is not None else []
    fake_exchange.reply("GET", "/positions", Reply.json(body, status=status, headers=headers))
    with pytest.raises(tessivar.TessivarError) as info:
        form.call(lambda d: d.user("0xw").list_positions())
    e = info.value
    assert type(e) is cls
    assert e.args == (f"Data API {status} {code}: went wrong (trace_id tr-1)",)
    assert (e.status, e.code, e.retryable, e.trace_id, e.parameter, e.retry_after) == (
        status, code, body["retryable"], "tr-1", parameter, retry_after)
    assert type(e.status) is int and type(e.retryable) is bool
    assert len(fake_exchange.requests) == 1


# (reply, class, text; None: the text starts with that of the class's core error)
CORE_ERRORS = {
    "400 without a full v2 body": (
        Reply.json({"code": "invalid_request", "error": "bad limit"}, status=400),
        tessivar.ValidationError, "Validation error: bad limit"),
    "401": (Reply.text("who?", status=401), tessivar.AuthenticationError,
            "Authentication failed: who?"),
    "404 text": (Reply.text("not found", status=404), tessivar.ApiError,
                 "API error: 404 - not found"),
    "500 with a message": (Reply.json({"message": "boom"}, status=500), tessivar.ApiError,
                           "API error: 500 - boom"),
    "an answer that is not JSON": (Reply.text("<html>ok</html>"), tessivar.ApiError, None),
    "an empty answer": (Reply.text(""), tessivar.ApiError, None),
    "an object where a list is due": (Reply.json({"market": "m"}), tessivar.ApiError, None),
    "null where a list is due": (Reply.json(None), tessivar.ApiError, None),
    "a record without a required member": (Reply.json([{"market": "m"}]), tessivar.ApiError,
                                           None),
    "dropped connection": (Reply(drop=True), tessivar.NetworkError, None),
}


@pytest.mark.parametrize("case", CORE_ERRORS.values(), ids=CORE_ERRORS.keys())
def test_core_errors(form, fake_exchange, case):
    reply, cls, text = case
    fake_exchange.reply("GET", "/oi", reply)
    with pytest.raises(tessivar.TessivarError) as info:
        form.call(lambda d: d.open_interest().get())
    e = info.value
    assert type(e) is cls
    if text is not None:
        assert e.args == (text,)
    elif cls is tessivar.ApiError:
        assert str(e).startswith("Serialization error: ") and " at line " in str(e)
    else:
        assert str(e).startswith("Network error: ")
    assert all(getattr(e, name) is None for name in DETAILS)


def test_not_json_names_where_it_failed(form, fake_exchange):
    fake_exchange.reply("GET", "/trades", Reply.text("[1,"))
    with pytest.raises(tessivar.ApiError, match=r"^Serialization error: .* at line 1 column \d+$"):
        form.call(lambda d: d.trades().list())


@pytest.mark.parametrize("answer", [None, []], ids=["null", "empty"])
def test_holders_null_answer_is_an_empty_list(form, fake_exchange, answer):
    fake_exchange.reply("GET", "/holders", Reply.json(answer))
    assert form.call(lambda d: d.holders().list(["m"])) == []


def test_a_failed_awaitable_raises_only_when_awaited(fake_exchange):
    fake_exchange.reply("GET", "/live-volume", Reply.text("down", status=500))

    async def run():
        future = tessivar.DataApi(base_url=fake_exchange.url).live_volume().get(1)
        assert isinstance(future, asyncio.Future)
        with pytest.raises(tessivar.ApiError, match="^API error: 500 - down$"):
            await future

    asyncio.run(run())


def test_the_client_stays_usable_after_a_failure(form, fake_exchange):
    fake_exchange.reply("GET", "/trades", Reply.text("nope", status=404), Reply.json([TRADE]))
    with pytest.raises(tessivar.ApiError):
        form.call(lambda d: d.trades().list())
    assert form.call(lambda d: d.trades().list())[0].side == "SELL"


# ---- health --------------------------------------------------------------------------------


def test_ping_times_the_answer(form, fake_exchange):
    fake_exchange.reply("GET", "/", Reply.text("OK", head_delay=0.3))
    started = time.monotonic()
    latency = form.call(lambda d: d.health().ping())
    elapsed = time.monotonic() - started
    assert type(latency) is float and 0.3 <= latency <= elapsed
    [request] = fake_exchange.requests
    assert (request.method, request.path, request.query) == ("GET", "/", [])


def test_ping_gets_the_base_url_itself(fake_exchange):
    fake_exchange.reply("GET", "/base/v1", Reply.text("OK"))
    client = tessivar.DataApiSync(base_url=fake_exchange.url + "/base/v1")
    assert client.health().ping() >= 0.0
    assert [r.path for r in fake_exchange.requests] == ["/base/v1"]


def test_ping_of_a_failing_host(form, fake_exchange):
    fake_exchange.reply("GET", "/", Reply.json(v2_body("internal"), status=500))
    with pytest.raises(tessivar.ApiError) as info:
        form.call(lambda d: d.health().ping())
    assert (info.value.status, info.value.code) == (500, "internal")


# ---- requests in flight --------------------------------------------------------------------

HELD = 30.0  # an answer the fake exchange holds back for the whole test


async def requests_arrived(exchange, count):
    return await asyncio.get_running_loop().run_in_executor(None, exchange.wait_for_requests, count)


@pytest.mark.asyncio
async def test_cancelling_abandons_the_request_and_frees_its_permit(fake_exchange):
    fake_exchange.reply("GET", "/v1/leaderboard", Reply.json([], head_delay=HELD))
    fake_exchange.reply("GET", "/oi", Reply.json([OPEN_INTEREST]))
    client = tessivar.DataApi(base_url=fake_exchange.url)
    leaderboard = client.leaderboard()
    # Four calls take every in-flight permit of the client.
    futures = [leaderboard.get(limit=i) for i in range(4)]
    await requests_arrived(fake_exchange, 4)
    for f in futures:
        f.cancel()
    for f in futures:
        with pytest.raises(asyncio.CancelledError):
            await f
    # Had a permit stayed with a cancelled request, this call would wait for the held answers.
    interest = await asyncio.wait_for(client.open_interest().get(), 10)
    assert [i.market for i in interest] == ["0xm"]


@pytest.mark.asyncio
async def test_namespaces_of_one_client_share_its_in_flight_limit(fake_exchange):
    fake_exchange.reply("GET", "/", Reply.text("OK", head_delay=1.0))
    fake_exchange.reply("GET", "/oi", Reply.json([]))
    client = tessivar.DataApi(base_url=fake_exchange.url)
    health = client.health()
    held = [health.ping() for _ in range(4)]
    await requests_arrived(fake_exchange, 4)
    queued = client.open_interest().get()
    await asyncio.sleep(0.3)
    assert not queued.done() and [r.path for r in fake_exchange.requests].count("/oi") == 0
    assert await queued == [] and all(t >= 1.0 for t in await asyncio.gather(*held))


@pytest.mark.asyncio
async def test_a_request_outlives_its_client_and_namespace_objects(fake_exchange):
    fake_exchange.reply("GET", "/trades", Reply.json([TRADE], head_delay=0.2))
    future = tessivar.DataApi(base_url=fake_exchange.url).user("0xw").trades(limit=1)
    gc.collect()
    [trade] = await future
    assert trade.proxy_wallet == "0xw"
