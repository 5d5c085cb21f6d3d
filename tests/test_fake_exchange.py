"""The fake exchange itself: later suites trust what it serves and records."""

import http.client
import time

import pytest

from fake_exchange import FakeExchange, Reply


def get(exchange, target, conn=None, method="GET", body=None, headers=None):
    conn = conn or http.client.HTTPConnection("127.0.0.1", exchange.port, timeout=5)
    conn.request(method, target, body=body, headers=headers or {})
    response = conn.getresponse()
    return response.status, dict(response.getheaders()), response.read()


def test_records_method_path_query_pairs_headers_and_body(fake_exchange):
    fake_exchange.reply("POST", "/calculate-price", Reply.json({"price": 0.5}))
    status, headers, body = get(
        fake_exchange, "/calculate-price?b=2&a=1&b=3&empty=", method="POST", body=b'{"x":1}',
        headers={"X-Probe": "yes"},
    )
    assert (status, body) == (200, b'{"price":0.5}')
    assert headers["content-type"] == "application/json"
    (request,) = fake_exchange.requests
    assert request.method == "POST" and request.path == "/calculate-price"
    assert request.query == [("b", "2"), ("a", "1"), ("b", "3"), ("empty", "")]
    assert request.values("b") == ["2", "3"]
    assert request.header("x-probe") == "yes"
    assert request.body == b'{"x":1}'


def test_unscripted_route_answers_404_and_script_is_per_method(fake_exchange):
    fake_exchange.reply("POST", "/status", Reply.text("posted"))
    assert get(fake_exchange, "/status")[0] == 404
    assert get(fake_exchange, "/status", method="POST")[2] == b"posted"


def test_script_serves_in_order_and_last_reply_repeats(fake_exchange):
    fake_exchange.reply(
        "GET", "/markets", Reply(status=429, headers=[("retry-after", "1")]), Reply(status=425), Reply.json([])
    )
    statuses = [get(fake_exchange, "/markets?limit=1")[0] for _ in range(5)]
    assert statuses == [429, 425, 200, 200, 200]


def test_keep_alive_reuses_one_connection(fake_exchange):
    fake_exchange.reply("GET", "/a", Reply.text("a"))
    conn = http.client.HTTPConnection("127.0.0.1", fake_exchange.port, timeout=5)
    for _ in range(3):
        assert get(fake_exchange, "/a", conn=conn)[2] == b"a"
    assert fake_exchange.connections == 1
    assert {r.connection for r in fake_exchange.requests} == {0}


def test_delays_hold_the_head_and_the_body(fake_exchange):
    fake_exchange.reply("GET", "/slow", Reply.text("late", head_delay=0.2, body_delay=0.2))
    started = time.monotonic()
    conn = http.client.HTTPConnection("127.0.0.1", fake_exchange.port, timeout=5)
    conn.request("GET", "/slow")
    response = conn.getresponse()
    head_at = time.monotonic() - started
    assert response.read() == b"late"
    assert head_at >= 0.15
    assert time.monotonic() - started >= 0.35


def test_dropped_and_truncated_answers_fail_the_client(fake_exchange):
    fake_exchange.reply("GET", "/drop", Reply(drop=True))
    fake_exchange.reply("GET", "/cut", Reply.text("0123456789", truncate=True))
    with pytest.raises((http.client.RemoteDisconnected, ConnectionError)):
        get(fake_exchange, "/drop")
    with pytest.raises(http.client.IncompleteRead):
        get(fake_exchange, "/cut")


def test_wait_for_requests_and_fixed_port(fake_exchange_on):
    with FakeExchange() as probe:
        port = probe.port  # a port known to be free once this one closes
    exchange = fake_exchange_on(port)
    assert exchange.url == f"http://127.0.0.1:{port}"
    get(exchange, "/x")
    assert [r.path for r in exchange.wait_for_requests(1, timeout=1)] == ["/x"]
    with pytest.raises(TimeoutError):
        exchange.wait_for_requests(2, timeout=0.1)


def test_close_interrupts_a_pending_delay():
    exchange = FakeExchange()
    exchange.reply("GET", "/never", Reply(head_delay=60))
    conn = http.client.HTTPConnection("127.0.0.1", exchange.port, timeout=10)
    conn.request("GET", "/never")
    exchange.wait_for_requests(1)
    started = time.monotonic()
    exchange.close()
    assert time.monotonic() - started < 5
    with pytest.raises((http.client.RemoteDisconnected, ConnectionError)):
        conn.getresponse()
