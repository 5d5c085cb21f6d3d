"""Loopback ports for the test servers.

Exceptions are classed by their text, which may hold the URL: an ephemeral port
that spells 429 would make a network error read as a rate limit, so no test
server listens on one and no test aims at a closed one.
"""

from __future__ import annotations

import socket


def reads_as_rate_limit(port: int) -> bool:
    return "429" in str(port)


def bind_loopback(sock: socket.socket) -> socket.socket:
    """Binds `sock` to an ephemeral port of 127.0.0.1 that does not spell 429."""
    while True:
        sock.bind(("127.0.0.1", 0))
        if not reads_as_rate_limit(sock.getsockname()[1]):
            return sock
        family, kind = sock.family, sock.type
        sock.close()
        sock = socket.socket(family, kind)


def unused_port() -> int:
    """A loopback port nothing listens on."""
    with bind_loopback(socket.socket()) as s:
        return s.getsockname()[1]
