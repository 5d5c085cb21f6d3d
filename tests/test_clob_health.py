"""ClobHealth and ClobHealthSync: the latency probe and the server clock."""

import threading

import pytest

from clob_support import DETAILS, exchange, form, raised  # noqa: F401 - fixtures
from fake_exchange import Reply


@pytest.mark.parametrize("cls", ["ClobHealth", "ClobHealthSync"])
def test_method_table(native, cls):
    methods = [name for name in vars(getattr(native, cls)) if not name.startswith("_")]
    assert methods == ["ping", "server_time"]
    for name in methods:
        assert getattr(getattr(native, cls), name).__text_signature__ == "($self)"


@pytest.mark.parametrize("name", ["ping", "server_time"])
def test_methods_take_no_arguments(form, name):
    with pytest.raises(TypeError):
        getattr(form.client().health(), name)(1)


@pytest.mark.parametrize("status", [200, 204, 299])
def test_ping_gives_seconds_to_the_answers_head(exchange, form, status):
    exchange.reply("GET", "/", Reply(status=status, body=b"never read", head_delay=0.05))
    latency = form.call(form.client().health(), "ping")
    assert type(latency) is float
    assert 0.05 <= latency < 5.0
    (request,) = exchange.requests
    assert (request.method, request.path, request.query) == ("GET", "/", [])


@pytest.mark.parametrize(
    "reply,cls,text",
    [
        (Reply.json({"error": "maintenance"}, status=503), "ApiError", "API error: 503 - maintenance"),
        (Reply.json({"error": "slow"}, status=429), "RateLimitError", "Rate limit exceeded: slow"),
        (Reply.text("gone", status=404), "ApiError", "API error: 404 - gone"),
        (Reply(drop=True), "NetworkError", "Network error: error sending request for url (http://127.0.0.1:47312/)"),
    ],
)
def test_a_failed_probe_is_one_attempt(native, exchange, form, reply, cls, text):
    exchange.reply("GET", "/", reply)
    e = raised(lambda: form.call(form.client().health(), "ping"))
    assert type(e) is getattr(native, cls)
    assert e.args == (text,)
    assert all(getattr(e, name) is None for name in DETAILS)
    assert len(exchange.requests) == 1


def test_ping_goes_out_while_the_client_is_paused(native, exchange):
    # A 429 with Retry-After pauses the client's requests, not its probe.
    exchange.reply("GET", "/time", Reply.json({"error": "slow"}, status=429, headers=[("retry-after", "3")]),
                   Reply.text("1"))
    exchange.reply("GET", "/", Reply(status=204))
    client = native.ClobClientSync()
    worker = threading.Thread(target=lambda: client.health().server_time())
    worker.start()
    exchange.wait_for_requests(1)
    assert client.health().ping() < 2.0
    worker.join()
    assert [r.path for r in exchange.requests] == ["/time", "/", "/time"]


def test_server_time(native, exchange, form):
    exchange.reply("GET", "/time", Reply.text(" 1700000000\n"))
    result = form.call(form.client().health(), "server_time")
    assert type(result) is native.ServerTimeResponse
    assert result.time == 1700000000
    assert result.to_dict() == {"time": 1700000000}
    assert str(result) == '{"time":1700000000}'
    assert repr(result) == 'ServerTimeResponse({"time":1700000000})'


@pytest.mark.parametrize("body", ['"17"', "17.5", '{"time":17}'])
def test_server_time_must_be_a_bare_integer(native, exchange, form, body):
    exchange.reply("GET", "/time", Reply.text(body))
    e = raised(lambda: form.call(form.client().health(), "server_time"))
    assert type(e) is native.ApiError
    assert e.args[0].startswith("Serialization error: invalid type: ")


def test_server_time_is_retried_like_every_request(exchange, form):
    exchange.reply("GET", "/time", Reply(status=425), Reply.text("5"))
    assert form.call(form.client().health(), "server_time").time == 5
    assert len(exchange.requests) == 2
