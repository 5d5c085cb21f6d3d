"""A loopback TCP server whose every connection is served by a script, for answers
no well-behaved HTTP server would give (stale bytes, conflicting headers, endless
bodies).

    def script(conn: Connection) -> None:
        conn.read_request()
        conn.send(b"HTTP/1.1 200 OK\\r\\nContent-Length: 2\\r\\n\\r\\n[]")

    with RawServer(script) as server:
        ...  # point a client at server.url
        assert server.requests == [(0, "GET /x HTTP/1.1")]
"""

from __future__ import annotations

import socket
import threading
from typing import Callable, List, Optional, Tuple

from ports import bind_loopback


def answer(body: bytes = b"[]", status: str = "200 OK") -> bytes:
    """A complete keep-alive answer with a JSON body."""
    return (
        f"HTTP/1.1 {status}\r\nContent-Type: application/json\r\n"
        f"Content-Length: {len(body)}\r\n\r\n".encode() + body
    )


class Connection:
    """One accepted connection, numbered from 0 in order of arrival."""

    def __init__(self, server: "RawServer", sock: socket.socket, number: int):
        self.server = server
        self.sock = sock
        self.number = number
        self._buffer = b""

    def read_request(self) -> Optional[str]:
        """Reads one request head (GET requests carry no body here) and records its
        request line; None when the client closed the connection first."""
        while b"\r\n\r\n" not in self._buffer:
            data = self.sock.recv(65536)
            if not data:
                return None
            self._buffer += data
        head, self._buffer = self._buffer.split(b"\r\n\r\n", 1)
        line = head.split(b"\r\n", 1)[0].decode("latin-1")
        self.server._record(self.number, line)
        return line

    def send(self, data: bytes) -> bool:
        """Sends everything; False when the client has gone."""
        try:
            self.sock.sendall(data)
            return True
        except OSError:
            return False

    def answer(self, body: bytes = b"[]") -> bool:
        """Sends a complete keep-alive answer (see `answer`)."""
        return self.send(answer(body))


class RawServer:
    """Accepts connections on 127.0.0.1 and runs `script(connection)` for each on its
    own thread; the connection is closed when the script returns."""

    def __init__(self, script: Callable[[Connection], None]):
        self._script = script
        self._lock = threading.Lock()
        self._requests: List[Tuple[int, str]] = []
        self._connections: List[socket.socket] = []
        self._listener = bind_loopback(socket.socket())
        self._listener.listen()
        self._thread = threading.Thread(target=self._accept, name="raw-server", daemon=True)
        self._thread.start()

    @property
    def url(self) -> str:
        return f"http://127.0.0.1:{self._listener.getsockname()[1]}"

    @property
    def requests(self) -> List[Tuple[int, str]]:
        """(connection number, request line) of every request read, in order."""
        with self._lock:
            return list(self._requests)

    def close(self) -> None:
        try:
            self._listener.shutdown(socket.SHUT_RDWR)
        except OSError:
            pass
        self._listener.close()
        self._thread.join()
        with self._lock:
            for sock in self._connections:
                try:
                    sock.shutdown(socket.SHUT_RDWR)
                except OSError:
                    pass

    def __enter__(self) -> "RawServer":
        return self

    def __exit__(self, *exc) -> None:
        self.close()

    def _record(self, number: int, line: str) -> None:
        with self._lock:
            self._requests.append((number, line))

    def _accept(self) -> None:
        number = 0
        while True:
            try:
                sock, _ = self._listener.accept()
            except OSError:
                return
            with self._lock:
                self._connections.append(sock)
            connection = Connection(self, sock, number)
            number += 1
            threading.Thread(target=self._serve, args=(connection,), daemon=True).start()

    def _serve(self, connection: Connection) -> None:
        try:
            self._script(connection)
        except OSError:
            pass
        finally:
            connection.sock.close()
