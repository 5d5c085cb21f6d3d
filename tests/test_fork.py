"""Clients in a forked child: the first use there builds what the child needs (runtimes,
transport, connections, permits) and nothing of the parent's is touched."""

import asyncio
import os
import signal
import threading
import time
import traceback

import pytest

import tessivar
from fake_exchange import Reply
from gamma_support import TAG

CHILD_DEADLINE = 30.0  # seconds; a child that hangs is killed and the test fails


def run_in_child(body) -> str:
    """Forks; the child runs `body` and reports "ok" or its traceback through a pipe.
    Waits for the child at most CHILD_DEADLINE seconds."""
    read_end, write_end = os.pipe()
    pid = os.fork()
    if pid == 0:
        os.close(read_end)
        try:
            body()
            report = "ok"
        except BaseException:  # noqa: B902 - everything is reported to the parent
            report = traceback.format_exc()
        os.write(write_end, report.encode())
        os._exit(0)
    os.close(write_end)
    deadline = time.monotonic() + CHILD_DEADLINE
    while os.waitpid(pid, os.WNOHANG) == (0, 0):
        if time.monotonic() > deadline:
            os.kill(pid, signal.SIGKILL)
            os.waitpid(pid, 0)
            os.close(read_end)
            pytest.fail("the forked child hung")
        time.sleep(0.02)
    with os.fdopen(read_end, "rb") as report:
        return report.read().decode()


def ask(client, key: str = "1"):
    """markets().tags(key) in the client's form."""
    if isinstance(client, tessivar.GammaSync):
        return client.markets().tags(key)

    async def awaited():
        return await client.markets().tags(key)

    return asyncio.run(awaited())


@pytest.mark.filterwarnings("ignore::DeprecationWarning")  # forking with threads alive
def test_requests_in_a_forked_child_use_nothing_of_the_parent(fake_exchange):
    fake_exchange.reply("GET", "/markets/1/tags", Reply.json([TAG]))
    fake_exchange.reply("GET", "/markets/slow/tags", Reply.json([TAG], head_delay=1.5))
    blocking = tessivar.GammaSync(base_url=fake_exchange.url)
    awaitable = tessivar.Gamma(base_url=fake_exchange.url)
    for client in (blocking, awaitable):
        assert len(ask(client)) == 1  # runtimes, transports and pooled connections exist

    # Every in-flight permit of the blocking client is taken when the fork happens.
    slow = [threading.Thread(target=ask, args=(blocking, "slow")) for _ in range(4)]
    for thread in slow:
        thread.start()
    fake_exchange.wait_for_requests(6)

    def child():
        for client in (blocking, awaitable, tessivar.GammaSync(base_url=fake_exchange.url),
                       tessivar.Gamma(base_url=fake_exchange.url)):
            assert [t.id for t in ask(client)] == ["3"]

    assert run_in_child(child) == "ok"
    for thread in slow:
        thread.join()

    requests = fake_exchange.requests
    parent_connections = {r.connection for r in requests[:6]}
    assert len(requests) == 10
    assert not {r.connection for r in requests[6:]} & parent_connections
    # The parent's pool is intact: its clients go on over their own connections.
    for client in (blocking, awaitable):
        assert len(ask(client)) == 1
    assert {r.connection for r in fake_exchange.requests[10:]} <= parent_connections
