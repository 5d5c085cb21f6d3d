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
from data_v2_support import ACTIVITY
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


def walk_rows(walk) -> list:
    """The rows of every page left in a walk of either form."""
    if isinstance(walk, tessivar.v2.PageIteratorSync):
        return [[r.transaction_hash for r in p.data] for p in walk]

    async def awaited():
        return [[r.transaction_hash for r in p.data] async for p in walk]

    return asyncio.run(awaited())


def walk_step(walk):
    """One step of a walk of either form."""
    if isinstance(walk, tessivar.v2.PageIteratorSync):
        return next(walk)

    async def awaited():
        return await walk.__anext__()

    return asyncio.run(awaited())


@pytest.mark.parametrize("in_flight", [True, False], ids=["step in flight", "idle"])
@pytest.mark.parametrize("awaitable", [False, True], ids=["blocking", "awaitable"])
@pytest.mark.filterwarnings("ignore::DeprecationWarning")  # forking with threads alive
def test_a_forked_child_walks_on_from_where_the_walk_was(fake_exchange, awaitable, in_flight):
    def page(n, next_cursor=None, **options):
        return Reply.json({"data": [dict(ACTIVITY, transaction_hash=f"0x{n}")],
                           "pagination": {"limit": 1, "offset": 0, "has_more": next_cursor is not None,
                                          "next_cursor": next_cursor}}, **options)

    rest = [page(1, "c2"), page(2)]
    if in_flight:
        # The parent's first page is held past the fork; the child asks for it again.
        fake_exchange.reply("GET", "/v2/activity", page(0, "c1", head_delay=2.0), page(0, "c1"), *rest)
    else:
        fake_exchange.reply("GET", "/v2/activity", page(0, "c1"), *rest)
    data = tessivar.DataApi if awaitable else tessivar.DataApiSync
    walk = data(base_url=fake_exchange.url).v2().iter_activity("w")

    parent = threading.Thread(target=walk_step, args=(walk,))
    parent.start()
    if in_flight:
        fake_exchange.wait_for_requests(1)
    else:
        parent.join()

    def child():
        got = walk_rows(walk)
        assert got == ([["0x0"]] if in_flight else []) + [["0x1"], ["0x2"]], got

    assert run_in_child(child) == "ok"
    parent.join()
    sent = [r.values("cursor") for r in fake_exchange.requests]
    assert sent == ([[]] if in_flight else []) + [[], ["c1"], ["c2"]]
