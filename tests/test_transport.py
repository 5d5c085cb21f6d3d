"""The shared HTTP transport under hostile conditions, through the Python API: answers
larger than the memory left, stale bytes on idle connections, conflicting lengths."""

import base64
import os
import subprocess
import sys
import textwrap
import threading
import time

import pytest

import tessivar
from fake_exchange import Reply
from gamma_support import FORMS, GammaForm
from ports import unused_port
from raw_server import Connection, RawServer, answer

# Runs in a child whose address space is capped above what it maps after a first
# request in each form, by the headroom given in MiB; one arena keeps the headroom for
# the answers. Each case named is called in each form, then a small request. With
# "set up first", the HTTP library is set up before tessivar uses it, as another
# extension linking it does at import.
CAPPED_CHILD = textwrap.dedent(
    """
    import asyncio, ctypes, resource, sys

    url, headroom, set_up, names = sys.argv[1], int(sys.argv[2]) << 20, sys.argv[3], sys.argv[4:]
    if set_up == "set up first":
        assert ctypes.CDLL("libcurl.so.4").curl_global_init(3) == 0
    import tessivar

    clients = {"blocking": tessivar.GammaSync(base_url=url), "awaitable": tessivar.Gamma(base_url=url)}

    def run(form, method):
        if form == "blocking":
            return method(clients[form])

        async def awaited():
            return await method(clients[form])

        return asyncio.run(awaited())

    small = lambda g: g.markets().tags("small")
    for form in clients:
        run(form, small)
    with open("/proc/self/status") as status:
        mapped = next(int(l.split()[1]) for l in status if l.startswith("VmSize:")) * 1024
    resource.setrlimit(resource.RLIMIT_AS, (mapped + headroom,) * 2)
    cases = {
        "endless body": lambda g: g.markets().tags("endless"),
        "many markets": lambda g: g.markets().list(),
        "67 MB announced": lambda g: g.markets().tags("announced"),
        "header line of 1 MiB": lambda g: g.markets().tags("big"),
        "route key of 1.1 MB": lambda g: g.markets().tags("k" * 1_100_000),
    }
    for form in clients:
        for case in names:
            try:
                run(form, cases[case])
                print(form, case, "answered")
            except (MemoryError, tessivar.TessivarError) as e:
                print(form, case, type(e).__name__)
            print(form, "then", run(form, small))
    """
)

MARKET = b'{"id":"1","conditionId":"0xc","question":"Will it?","marketMakerAddress":"0xm"}'


def many_markets() -> bytes:
    """120 MB of small markets: more than the capped child holds even as kept text."""
    return b"[" + b",".join([MARKET] * 1_500_000) + b"]"


def memory_hungry_answers(conn: Connection) -> None:
    """An endless body (announced as 1 GiB, sent until the client gives up), 120 MB
    of markets, a body announced as 67 MB (within what the transport reserves up
    front) and sent until the client gives up, a header line of 1 MiB, or an empty
    list."""
    while True:
        line = conn.read_request()
        if line is None:
            return
        if line.startswith("GET /markets "):
            conn.answer(many_markets())
        elif "/big/" in line:
            conn.send(b"HTTP/1.1 200 OK\r\nX-Big: " + b"a" * (1 << 20) + b"\r\nContent-Length: 2\r\n\r\n[]")
        elif "/endless/" in line or "/announced/" in line:
            length = 1 << 30 if "/endless/" in line else 67_000_000
            conn.send(b"HTTP/1.1 200 OK\r\nContent-Length: %d\r\n\r\n" % length)
            chunk = b" " * (1 << 20)
            while conn.send(chunk):
                pass
            return
        else:
            conn.answer()


SET_UP = ["set up by tessivar", "set up first"]


def capped_child(headroom_mib: int, cases: list, set_up: str = SET_UP[0]) -> list:
    """The lines the capped child prints for `cases`; it must end well."""
    env = dict(os.environ, MALLOC_ARENA_MAX="1", PYTHONPATH=os.pathsep.join(sys.path))
    with RawServer(memory_hungry_answers) as server:
        child = subprocess.run(
            [sys.executable, "-c", CAPPED_CHILD, server.url, str(headroom_mib), set_up, *cases],
            env=env, capture_output=True, text=True, timeout=120,
        )
    assert child.returncode == 0, child.stderr
    return child.stdout.splitlines()


def failed_with(cases: list, raised: str = "MemoryError") -> list:
    """What the capped child prints when every case raises `raised` and the client
    goes on."""
    return [
        f"{form} {line}"
        for form in ("blocking", "awaitable")
        for case in cases
        for line in (f"{case} {raised}", "then []")
    ]


def test_exhausted_memory_fails_the_request_and_spares_the_process():
    # An answer too large to hold fails on the transport thread, one too large to
    # decode on a runtime thread.
    cases = ["endless body", "many markets"]
    assert capped_child(256, cases) == failed_with(cases)


@pytest.mark.parametrize("set_up", SET_UP)
def test_a_body_reserved_beyond_the_memory_left_fails_the_request_and_spares_the_process(set_up):
    # The reservation for the announced length is what finds no memory.
    cases = ["67 MB announced"]
    assert capped_child(20, cases, set_up) == failed_with(cases)


@pytest.mark.parametrize("set_up", SET_UP)
def test_size_caps_are_network_errors_whoever_set_up_the_http_library(set_up):
    # The library reports its caps as it reports a failed allocation; which part of the
    # process set it up must not change what they read as. Memory is plentiful here.
    cases = ["header line of 1 MiB", "route key of 1.1 MB"]
    assert capped_child(256, cases, set_up) == failed_with(cases, "NetworkError")


def assert_network_error(call, what: str, url: str) -> None:
    """`call()` raises a NetworkError, of that class exactly, with the HTTP client's
    text `what` for `url`."""
    with pytest.raises(tessivar.TessivarError) as info:
        call()
    assert type(info.value) is tessivar.NetworkError
    assert str(info.value) == f"Network error: {what} for url ({url})"


def tag_list(tag_id: str) -> bytes:
    return b'[{"id":"%s","slug":"t","label":"T"}]' % tag_id.encode()


# What the first connection writes once its first answer is out, and whether it stays
# open after. Every other connection answers each request with a tag named after the
# connection's number.
IDLE_FAULTS = {
    "writes 408 and closes": (
        b"HTTP/1.1 408 Request Timeout\r\nConnection: close\r\nContent-Length: 0\r\n\r\n", False),
    "writes an answer unasked": (answer(tag_list("stale")), True),
    "closes": (b"", False),
}


def serve_tags(conn: Connection) -> None:
    while conn.read_request() is not None:
        conn.answer(tag_list(str(conn.number)))


@pytest.mark.parametrize("fault", IDLE_FAULTS)
def test_input_on_an_idle_connection_is_never_taken_for_the_next_answer(fault):
    idled = threading.Event()

    def script(conn: Connection) -> None:
        if conn.number == 0:
            conn.read_request()
            conn.answer(tag_list("0"))
            time.sleep(0.05)  # the client has the connection back in its pool
            unasked, keep_open = IDLE_FAULTS[fault]
            conn.send(unasked)
            idled.set()
            if not keep_open:
                return
        serve_tags(conn)

    with RawServer(script) as server:
        client = tessivar.GammaSync(base_url=server.url)
        assert [t.id for t in client.markets().tags("1")] == ["0"]
        assert idled.wait(10)
        time.sleep(0.1)  # what the server did has reached the client's socket
        assert [t.id for t in client.markets().tags("2")] == ["1"]
        assert server.requests == [(0, "GET /markets/1/tags HTTP/1.1"), (1, "GET /markets/2/tags HTTP/1.1")]


def test_a_request_unanswered_on_a_reused_connection_goes_out_again_on_a_new_one():
    def script(conn: Connection) -> None:
        if conn.number == 0:
            conn.read_request()
            conn.answer(tag_list("0"))
            conn.read_request()  # and closes without a word
            return
        serve_tags(conn)

    with RawServer(script) as server:
        client = tessivar.GammaSync(base_url=server.url)
        assert [t.id for t in client.markets().tags("1")] == ["0"]
        assert [t.id for t in client.markets().tags("2")] == ["1"]
        assert server.requests == [
            (0, "GET /markets/1/tags HTTP/1.1"),
            (0, "GET /markets/2/tags HTTP/1.1"),
            (1, "GET /markets/2/tags HTTP/1.1"),
        ]


# Content-Length fields of an answer whose body is `[]` followed by two blanks; only
# where they agree is the answer read.
LENGTH_FIELDS = {
    "two values": ("Content-Length: 2\r\nContent-Length: 4\r\n", None),
    "two values, other order": ("Content-Length: 4\r\nContent-Length: 2\r\n", None),
    "two values in one list": ("Content-Length: 2, 4\r\n", None),
    "one value twice": ("Content-Length: 4\r\nContent-Length: 4\r\n", []),
    "one value twice in one list": ("Content-Length: 4, 4\r\n", []),
}


@pytest.mark.parametrize("fields", LENGTH_FIELDS)
def test_conflicting_content_lengths_are_a_network_error(fields):
    header, result = LENGTH_FIELDS[fields]

    def script(conn: Connection) -> None:
        conn.read_request()
        conn.send(f"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n{header}\r\n[]  ".encode())

    with RawServer(script) as server:
        client = tessivar.GammaSync(base_url=server.url)
        if result is not None:
            assert client.markets().tags("1") == result
            return
        with pytest.raises(tessivar.NetworkError) as info:
            client.markets().tags("1")
        assert str(info.value) == (
            f"Network error: error sending request for url ({server.url}/markets/1/tags)")


@pytest.mark.parametrize("form", FORMS)
def test_error_texts_never_show_the_password_of_the_base_url(fake_exchange, form):
    fake_exchange.reply("GET", "/markets/1/tags", Reply.json([], truncate=True))
    closed_port = unused_port()
    cases = {
        "error sending request": f"127.0.0.1:{closed_port}",
        "request or response body error": f"127.0.0.1:{fake_exchange.port}",
    }
    for what, host in cases.items():
        client = GammaForm(form, f"http://alice:s3cret@{host}")
        with pytest.raises(tessivar.NetworkError) as info:
            client.call(lambda g: g.markets().tags("1"))
        assert str(info.value) == f"Network error: {what} for url (http://alice:xxxxx@{host}/markets/1/tags)"
        assert "s3cret" not in repr(info.value)
    # The credentials themselves still go out.
    (request,) = fake_exchange.requests
    assert request.header("authorization") == "Basic " + base64.b64encode(b"alice:s3cret").decode()


# The transport's own caps on a header line and on a request head are transport
# failures, not exhausted memory: a 1 MiB header line in the answer, a 1.1 MB route key
# in the request (which then never goes out). A header line below the cap is read.
SIZE_CAPS = {
    "header line of 1 MiB": ("big", [("x-big", "a" * (1 << 20))], False),
    "route key of 1.1 MB": ("k" * 1_100_000, [], False),
    "header line of 90 KiB": ("big", [("x-big", "a" * (90 << 10))], True),
}


@pytest.mark.parametrize("form", FORMS)
@pytest.mark.parametrize("case", SIZE_CAPS)
def test_size_caps_of_the_transport_are_network_errors(fake_exchange, form, case):
    key, headers, answered = SIZE_CAPS[case]
    fake_exchange.reply("GET", f"/markets/{key}/tags", Reply.json([], headers=headers))
    fake_exchange.reply("GET", "/markets/small/tags", Reply.json([]))
    client = GammaForm(form, fake_exchange.url)
    if answered:
        assert client.call(lambda g: g.markets().tags(key)) == []
        return
    assert_network_error(lambda: client.call(lambda g: g.markets().tags(key)),
                         "error sending request", f"{fake_exchange.url}/markets/{key}/tags")
    # The transport goes on serving the client.
    assert client.call(lambda g: g.markets().tags("small")) == []
    sent = [r.path for r in fake_exchange.requests]
    assert sent == ([f"/markets/{key}/tags"] if headers else []) + ["/markets/small/tags"]


# Redirect targets the transport never follows. Each is refused before any connection
# is made, and fails its own request only.
UNFOLLOWABLE = {
    "a file": "file:///etc/passwd",
    "an FTP server": "ftp://127.0.0.1/x",
    "a DICT server": "dict://127.0.0.1/",
}


@pytest.mark.parametrize("form", FORMS)
@pytest.mark.parametrize("target", UNFOLLOWABLE)
def test_an_unfollowable_redirect_fails_only_its_own_request(form, target):
    moved = f"HTTP/1.1 302 Found\r\nLocation: {UNFOLLOWABLE[target]}\r\nContent-Length: 0\r\n\r\n"

    def script(conn: Connection) -> None:
        while (line := conn.read_request()) is not None:
            conn.send(moved.encode() if "/moved/" in line else answer(tag_list("1")))

    with RawServer(script) as server:
        client = GammaForm(form, server.url)
        assert_network_error(lambda: client.call(lambda g: g.markets().tags("moved")),
                             "error following redirect", f"{server.url}/markets/moved/tags")
        assert [t.id for t in client.call(lambda g: g.markets().tags("next"))] == ["1"]
        assert [line for _, line in server.requests] == [
            "GET /markets/moved/tags HTTP/1.1", "GET /markets/next/tags HTTP/1.1"]


# Answers that end inside a head, one for each request of the connection, which then
# closes; and the requests that go out before the exchange fails. A redirect cut short
# is not followed.
HEADS_CUT_SHORT = {
    "inside the status line": ([b"HTTP/1.1 20"], ["/markets/1/tags"]),
    "after a header line": (
        [b"HTTP/1.1 200 OK\r\nContent-Type: application/json\r\n"], ["/markets/1/tags"]),
    "inside a header name": ([b"HTTP/1.1 200 OK\r\nContent-Le"], ["/markets/1/tags"]),
    "inside an interim head": ([b"HTTP/1.1 100 Continue\r\n"], ["/markets/1/tags"]),
    "after an interim head": (
        [b"HTTP/1.1 100 Continue\r\n\r\nHTTP/1.1 200 OK\r\nContent-Le"], ["/markets/1/tags"]),
    "inside a redirect head": (
        [b"HTTP/1.1 302 Found\r\nLocation: /markets/2/tags\r\n"], ["/markets/1/tags"]),
    "after a redirect": (
        [b"HTTP/1.1 302 Found\r\nLocation: /markets/2/tags\r\nContent-Length: 0\r\n\r\n",
         b"HTTP/1.1 200 OK\r\nContent-Le"],
        ["/markets/1/tags", "/markets/2/tags"]),
}


@pytest.mark.parametrize("form", FORMS)
@pytest.mark.parametrize("cut", HEADS_CUT_SHORT)
def test_an_answer_cut_off_inside_its_head_is_a_network_error(form, cut):
    answers, requested = HEADS_CUT_SHORT[cut]

    def script(conn: Connection) -> None:
        for data in answers:
            if conn.read_request() is None:
                return
            conn.send(data)

    with RawServer(script) as server:
        client = GammaForm(form, server.url)
        assert_network_error(lambda: client.call(lambda g: g.markets().tags("1")),
                             "error sending request", f"{server.url}/markets/1/tags")
        assert server.requests == [(0, f"GET {path} HTTP/1.1") for path in requested]
