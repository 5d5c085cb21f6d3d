"""A scripted stand-in for the exchange's HTTP hosts, on 127.0.0.1.

Each route (method and path, query excluded) answers from its script: the
replies are served in order and the last one keeps answering, so a retry
scenario is ``reply("GET", "/markets", Reply(status=429), Reply.json([]))``.
A route without a script answers 404. Every request is recorded.

    with FakeExchange() as exchange:
        exchange.reply("GET", "/status", Reply.text("ok"))
        ...  # point a client at exchange.url
        assert exchange.requests[0].path == "/status"
"""

from __future__ import annotations

import json as _json
import socket
import sys
import threading
from dataclasses import dataclass, field
from http.server import BaseHTTPRequestHandler, ThreadingHTTPServer
from typing import List, Optional, Sequence, Tuple
from urllib.parse import parse_qsl, urlsplit

from ports import reads_as_rate_limit

Pairs = List[Tuple[str, str]]


@dataclass(frozen=True)
class Reply:
    """One scripted answer."""

    status: int = 200
    body: bytes = b""
    headers: Sequence[Tuple[str, str]] = ()
    head_delay: float = 0.0  # seconds before the status line is sent
    body_delay: float = 0.0  # seconds between the head and the body
    drop: bool = False  # close the connection without answering
    truncate: bool = False  # announce the whole body, send half of it, then close

    @classmethod
    def json(cls, value, status: int = 200, headers: Sequence[Tuple[str, str]] = (), **options) -> "Reply":
        body = _json.dumps(value, separators=(",", ":")).encode()
        return cls(status, body, (("content-type", "application/json"), *headers), **options)

    @classmethod
    def text(cls, text: str, status: int = 200, headers: Sequence[Tuple[str, str]] = (), **options) -> "Reply":
        return cls(status, text.encode(), (("content-type", "text/plain"), *headers), **options)


NOT_FOUND = Reply.text("not found", status=404)


@dataclass(frozen=True)
class Request:
    """One request as the exchange received it."""

    method: str
    path: str
    query: Pairs  # in the order sent, repeated keys kept
    headers: Pairs  # in the order sent, names as sent
    body: bytes
    connection: int  # the connection it came on, numbered from 0 in order of arrival

    def header(self, name: str) -> Optional[str]:
        """The first value of a header, whatever the case of its name."""
        name = name.lower()
        return next((v for k, v in self.headers if k.lower() == name), None)

    def values(self, key: str) -> List[str]:
        """Every value sent under a query key, in order."""
        return [v for k, v in self.query if k == key]


@dataclass
class _Route:
    replies: List[Reply] = field(default_factory=list)

    def next(self) -> Reply:
        return self.replies.pop(0) if len(self.replies) > 1 else self.replies[0]


class FakeExchange:
    """A threaded HTTP/1.1 server with keep-alive, on an ephemeral or a given port."""

    def __init__(self, port: int = 0):
        self._lock = threading.Lock()
        self._arrived = threading.Condition(self._lock)
        self._routes: dict = {}
        self._requests: List[Request] = []
        self._sockets: List[socket.socket] = []
        self._connections = 0
        self._stopping = threading.Event()
        self._server = self._bind(port)
        self._thread = threading.Thread(
            target=self._server.serve_forever, kwargs={"poll_interval": 0.05}, name="fake-exchange", daemon=True
        )
        self._thread.start()

    def _bind(self, port: int) -> "_Server":
        while True:
            server = _Server(("127.0.0.1", port), _Handler, self)
            if port or not reads_as_rate_limit(server.server_address[1]):
                return server
            server.server_close()

    @property
    def port(self) -> int:
        return self._server.server_address[1]

    @property
    def url(self) -> str:
        return f"http://127.0.0.1:{self.port}"

    def reply(self, method: str, path: str, *replies: Reply) -> None:
        """Scripts a route, replacing its previous script."""
        if not replies:
            raise ValueError("a route needs at least one reply")
        with self._lock:
            self._routes[(method.upper(), path)] = _Route(list(replies))

    @property
    def requests(self) -> List[Request]:
        with self._lock:
            return list(self._requests)

    @property
    def connections(self) -> int:
        """How many connections have been accepted so far."""
        with self._lock:
            return self._connections

    def wait_for_requests(self, count: int, timeout: float = 10.0) -> List[Request]:
        """Waits until at least `count` requests have arrived; raises TimeoutError otherwise."""
        with self._arrived:
            if not self._arrived.wait_for(lambda: len(self._requests) >= count, timeout):
                raise TimeoutError(f"{len(self._requests)} of {count} requests arrived")
            return list(self._requests)

    def close(self) -> None:
        self._stopping.set()
        self._server.shutdown()
        with self._lock:
            sockets = list(self._sockets)
        for s in sockets:
            try:
                s.shutdown(socket.SHUT_RDWR)
            except OSError:
                pass
        self._server.server_close()
        self._thread.join()

    def __enter__(self) -> "FakeExchange":
        return self

    def __exit__(self, *exc) -> None:
        self.close()

    # Called from the handler threads.

    def _open(self, sock: socket.socket) -> int:
        with self._lock:
            self._sockets.append(sock)
            self._connections += 1
            return self._connections - 1

    def _closed(self, sock: socket.socket) -> None:
        with self._lock:
            if sock in self._sockets:
                self._sockets.remove(sock)

    def _record(self, request: Request) -> Reply:
        with self._arrived:
            self._requests.append(request)
            self._arrived.notify_all()
            route = self._routes.get((request.method, request.path))
            return route.next() if route else NOT_FOUND

    def _pause(self, seconds: float) -> bool:
        """Sleeps unless the server closes meanwhile; True when it should go on."""
        return seconds <= 0 or not self._stopping.wait(seconds)


class _Server(ThreadingHTTPServer):
    daemon_threads = True
    allow_reuse_address = True

    def __init__(self, address, handler, exchange: FakeExchange):
        self.exchange = exchange
        super().__init__(address, handler)

    def handle_error(self, request, client_address) -> None:
        # A client that drops a kept-alive connection (an answer left unread, a
        # cancelled call) is ordinary here, not worth a traceback.
        if not isinstance(sys.exc_info()[1], ConnectionError):
            super().handle_error(request, client_address)


class _Handler(BaseHTTPRequestHandler):
    protocol_version = "HTTP/1.1"
    server: _Server

    def setup(self) -> None:
        super().setup()
        self.connection_id = self.server.exchange._open(self.connection)

    def finish(self) -> None:
        try:
            super().finish()
        finally:
            self.server.exchange._closed(self.connection)

    def log_message(self, format, *args) -> None:  # noqa: A002 - the base class's name
        pass

    def _serve(self) -> None:
        exchange = self.server.exchange
        parts = urlsplit(self.path)
        length = int(self.headers.get("content-length") or 0)
        body = self.rfile.read(length) if length else b""
        reply = exchange._record(
            Request(
                method=self.command,
                path=parts.path,
                query=parse_qsl(parts.query, keep_blank_values=True),
                headers=list(self.headers.items()),
                body=body,
                connection=self.connection_id,
            )
        )
        if not exchange._pause(reply.head_delay) or reply.drop:
            self._drop()
            return
        self.send_response_only(reply.status)
        names = {k.lower() for k, _ in reply.headers}
        for name, value in reply.headers:
            self.send_header(name, value)
        if "content-length" not in names:
            self.send_header("content-length", str(len(reply.body)))
        self.end_headers()
        self.wfile.flush()
        if not exchange._pause(reply.body_delay):
            self._drop()
            return
        if reply.truncate:
            self.wfile.write(reply.body[: len(reply.body) // 2])
            self.wfile.flush()
            self._drop()
            return
        self.wfile.write(reply.body)
        self.wfile.flush()

    def _drop(self) -> None:
        self.close_connection = True
        try:
            self.connection.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass

    do_GET = do_POST = do_PUT = do_DELETE = do_PATCH = do_HEAD = _serve

