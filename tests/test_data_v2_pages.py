"""`v2.Page` and the page walks of the `iter_` methods in both forms: the steps and the
end, cursors, failures, overlapping and cancelled steps, and threads sharing a walk."""

import ast
import asyncio
import dataclasses
import json
import os
import signal
import subprocess
import sys
import textwrap
import threading
import time

import pytest

import tessivar
from data_support import form  # noqa: F401 - the fixture
from data_v2_support import ACTIVITY, POSITION, V2, page
from fake_exchange import Reply
from raw_server import RawServer, answer

PATH = "/v2/activity"


def row(n):
    return dict(ACTIVITY, transaction_hash=f"0x{n}")


def rows_of(p):
    return [r.transaction_hash for r in p.data]


def pages(count):
    """`count` pages of two rows each, chained by the cursors c1, c2, …"""
    return [Reply.json(page([row(2 * i), row(2 * i + 1)], f"c{i + 1}" if i + 1 < count else None))
            for i in range(count)]


@pytest.fixture
def v2(form):  # noqa: F811 - the fixture
    return V2(form)


def test_a_page(v2, fake_exchange):
    fake_exchange.reply("GET", "/v2/positions", Reply.json(page([POSITION, POSITION], "n", has_more=False)))
    p = v2.call(lambda d: d.positions(user="w"))
    assert len(p) == 2 and p
    first, second = p.data, p.data
    assert first is not second and first[0] is second[0]
    first.append(1)
    assert len(p) == 2 and len(p.data) == 2
    a, b = p.pagination, p.pagination
    assert type(a) is tessivar.v2.Pagination and a is not b and a.to_dict() == b.to_dict()
    assert (a.has_more, a.limit, a.next_cursor, a.offset) == (False, 2, "n", 0)
    assert repr(p) == str(p) == 'Page(rows=2, pagination={"has_more":false,"limit":2,"next_cursor":"n","offset":0})'
    assert type(p).__doc__ == "One page of a paged route: its rows, already wrapped, and its pagination."


def test_an_empty_last_page(v2, fake_exchange):
    fake_exchange.reply("GET", PATH, Reply.json(page([])))
    p = v2.call(lambda d: d.activity("w"))
    assert len(p) == 0 and not p and p.data == [] and p.data is not p.data
    assert p.pagination.next_cursor is None
    assert repr(p) == 'Page(rows=0, pagination={"has_more":false,"limit":2,"next_cursor":null,"offset":0})'


@pytest.mark.parametrize("cls", ["Page", "PageIterator", "PageIteratorSync", "Activity", "Pagination"])
def test_no_class_of_the_walk_can_be_called(cls):
    with pytest.raises(TypeError):
        getattr(tessivar.v2, cls)()


@pytest.mark.parametrize("count", [1, 3])
def test_a_walk_follows_the_cursors_to_the_last_page(v2, fake_exchange, count):
    fake_exchange.reply("GET", PATH, *pages(count))
    walk = v2.routes.iter_activity("w", limit=2)
    assert type(walk).__name__ == ("PageIterator" if v2.awaitable else "PageIteratorSync")
    assert fake_exchange.requests == []  # nothing before the first step
    got = v2.walk(walk)
    assert [rows_of(p) for p in got] == [[f"0x{2 * i}", f"0x{2 * i + 1}"] for i in range(count)]
    assert [r.query for r in fake_exchange.requests] == [
        [("user", "w"), ("limit", "2")] + ([("cursor", f"c{i}")] if i else []) for i in range(count)]
    # The end stays the end, and sends nothing.
    assert v2.step(walk) is None and v2.step(walk) is None
    assert len(fake_exchange.requests) == count


def test_a_walk_starts_at_its_cursor_and_ignores_has_more(v2, fake_exchange):
    fake_exchange.reply("GET", PATH, Reply.json(page([], "c9", has_more=False)), Reply.json(page([row(1)])))
    walk = v2.routes.iter_activity("w", cursor="c8", sort_by="TIMESTAMP")
    first, second = v2.step(walk), v2.step(walk)
    assert (len(first), rows_of(second)) == (0, ["0x1"])
    assert [r.query for r in fake_exchange.requests] == [
        [("user", "w"), ("sort_by", "TIMESTAMP"), ("cursor", "c8")],
        [("user", "w"), ("sort_by", "TIMESTAMP"), ("cursor", "c9")]]
    assert v2.step(walk) is None


def test_a_repeated_cursor_ends_the_walk_with_a_paging_error(v2, fake_exchange):
    fake_exchange.reply("GET", PATH, Reply.json(page([row(0)], "c1")), Reply.json(page([row(1)], "c1")))
    walk = v2.routes.iter_activity("w")
    assert rows_of(v2.step(walk)) == ["0x0"]
    with pytest.raises(tessivar.TessivarError) as info:
        v2.step(walk)
    assert type(info.value) is tessivar.TessivarError
    assert str(info.value) == "Pagination error: server returned the cursor it was sent: c1"
    assert info.value.status is None and info.value.retry_after is None
    assert v2.step(walk) is None and len(fake_exchange.requests) == 2


def test_a_failed_page_is_raised_once_then_the_walk_ends(v2, fake_exchange):
    fake_exchange.reply("GET", PATH, Reply.json(page([row(0)], "c1")), Reply.text("boom", status=500))
    walk = v2.routes.iter_activity("w")
    assert rows_of(v2.step(walk)) == ["0x0"]
    with pytest.raises(tessivar.TessivarError) as info:
        v2.step(walk)
    assert "500" in str(info.value)
    assert v2.step(walk) is None and len(fake_exchange.requests) == 2


def test_an_iterator_is_its_own_iterator(v2, fake_exchange):
    walk = v2.routes.iter_combo_positions("w")
    assert (walk.__aiter__() if v2.awaitable else iter(walk)) is walk
    del walk
    assert fake_exchange.requests == []


# ---- the asynchronous iterator -----------------------------------------------------------


def awaitable_walk(fake_exchange, *replies, **filters):
    fake_exchange.reply("GET", PATH, *replies)
    return tessivar.DataApi(base_url=fake_exchange.url).v2().iter_activity("w", **filters)


async def collect(walk):
    """The rows of every page left in the walk."""
    return [rows_of(p) async for p in walk]


def test_overlapping_steps_take_different_pages(fake_exchange):
    walk = awaitable_walk(fake_exchange, *pages(3))

    async def main():
        first, second = walk.__anext__(), walk.__anext__()
        return await asyncio.gather(first, second)

    got = asyncio.run(main())
    assert sorted(rows_of(p) for p in got) == [["0x0", "0x1"], ["0x2", "0x3"]]
    assert [r.values("cursor") for r in fake_exchange.requests] == [[], ["c1"]]


@pytest.mark.parametrize("count", [1, 4])
@pytest.mark.parametrize("cancelled", [{0}, {1}, {0, 1}])
def test_overlapping_steps_cancelled_once_their_items_are_in_keep_walk_order(fake_exchange, count, cancelled):
    # Both steps' items are in and wait for the loop when some of the steps are cancelled:
    # the steps that go on, then the rest of the walk, see every page in walk order, and
    # the end only after the last page.
    walk = awaitable_walk(fake_exchange, *pages(count))

    async def main():
        steps = [walk.__anext__(), walk.__anext__()]
        fake_exchange.wait_for_requests(min(count, 2))
        time.sleep(0.3)
        for i in cancelled:
            steps[i].cancel()
        live = await asyncio.gather(*(s for i, s in enumerate(steps) if i not in cancelled),
                                    return_exceptions=True)
        got = [type(p).__name__ if isinstance(p, BaseException) else rows_of(p) for p in live]
        return got + await collect(walk)

    assert asyncio.run(main()) == [[f"0x{2 * i}", f"0x{2 * i + 1}"] for i in range(count)]
    assert len(fake_exchange.requests) == count


def test_a_step_outside_a_loop_leaves_the_walk_untouched(fake_exchange):
    walk = awaitable_walk(fake_exchange, *pages(1))
    with pytest.raises(RuntimeError):
        walk.__anext__()

    async def main():
        return await walk.__anext__()

    assert rows_of(asyncio.run(main())) == ["0x0", "0x1"]


@pytest.mark.parametrize("pause", [0.0, 1.5], ids=["next step waits", "no step waits"])
def test_a_step_cancelled_in_flight_leaves_its_page_to_the_next(fake_exchange, pause):
    # After the timeout the next step starts at once, or only once the slow page is in
    # (the loop held meanwhile), when no step waits for it.
    first, *rest = pages(3)
    walk = awaitable_walk(fake_exchange, dataclasses.replace(first, head_delay=0.5), *rest)

    async def main():
        with pytest.raises(asyncio.TimeoutError):
            await asyncio.wait_for(walk.__anext__(), 0.1)
        time.sleep(pause)
        return await asyncio.wait_for(collect(walk), 10)

    assert asyncio.run(main()) == [[f"0x{2 * i}", f"0x{2 * i + 1}"] for i in range(3)]
    # The page request in flight was taken over, not sent again.
    assert [r.values("cursor") for r in fake_exchange.requests] == [[], ["c1"], ["c2"]]


def test_a_page_that_arrives_for_a_cancelled_step_goes_to_the_next(fake_exchange):
    walk = awaitable_walk(fake_exchange, *pages(2))

    async def main():
        step = walk.__anext__()
        # Keep the loop from running until the page is in and on its way to the
        # future, then cancel the future before it can receive the page.
        fake_exchange.wait_for_requests(1)
        time.sleep(0.3)
        step.cancel()
        await asyncio.sleep(0.05)
        return [rows_of(p) async for p in walk]

    assert asyncio.run(main()) == [["0x0", "0x1"], ["0x2", "0x3"]]
    assert len(fake_exchange.requests) == 2


@pytest.mark.parametrize("count", [1, 3])
def test_a_cancelled_steps_page_is_the_walks_before_the_loop_runs(fake_exchange, count):
    # The next steps start, and run on their lane, before the loop has run anything of
    # the cancelled one: they still yield every page in walk order, then the end.
    walk = awaitable_walk(fake_exchange, *pages(count))

    async def main():
        step = walk.__anext__()
        fake_exchange.wait_for_requests(1)
        time.sleep(0.3)  # the first page comes in and waits in line for the loop
        step.cancel()
        later = [walk.__anext__() for _ in range(count + 1)]
        time.sleep(0.3)
        got = await asyncio.gather(*later, return_exceptions=True)
        got.append(await asyncio.gather(walk.__anext__(), return_exceptions=True))
        return [type(p).__name__ if isinstance(p, BaseException) else rows_of(p) for p in got[:-1]] + [
            type(got[-1][0]).__name__]

    assert asyncio.run(main()) == [[f"0x{2 * i}", f"0x{2 * i + 1}"] for i in range(count)] + [
        "StopAsyncIteration"] * 2
    assert len(fake_exchange.requests) == count


def test_a_step_awaited_by_nobody_still_takes_its_page(fake_exchange):
    walk = awaitable_walk(fake_exchange, *pages(2))

    async def main():
        walk.__anext__()  # never awaited
        fake_exchange.wait_for_requests(1)
        await asyncio.sleep(0.3)
        return [rows_of(p) async for p in walk]

    assert asyncio.run(main()) == [["0x2", "0x3"]]


# A walk whose page 1 fails, in a child whose address space is capped 20 MiB above what
# it maps once page 0 is in. Unless the run is "plain", the step of page 1 is cancelled
# once its failure has come in and before the loop could deliver it, the next step
# started after the cancel or, when "overlapping", already waiting. Prints what each
# step gave.
FAILING_WALK = textwrap.dedent(
    """
    import asyncio, resource, sys, time
    import tessivar

    url, run = sys.argv[1], sys.argv[2]

    async def main():
        walk = tessivar.DataApi(base_url=url).v2().iter_activity("w", limit=1)
        got = [(await walk.__anext__()).data[0].transaction_hash]
        with open("/proc/self/status") as status:
            mapped = next(int(l.split()[1]) for l in status if l.startswith("VmSize:")) * 1024
        resource.setrlimit(resource.RLIMIT_AS, (mapped + (20 << 20),) * 2)
        step = walk.__anext__()
        if run != "plain":
            waiting = walk.__anext__() if run == "overlapping" else None
            time.sleep(1)  # the loop is held while the failure comes in
            step.cancel()
            step = waiting or walk.__anext__()
        while True:
            try:
                got.append((await step).data[0].transaction_hash)
            except StopAsyncIteration:
                got.append("end")
                break
            except Exception as e:
                got.append(type(e).__name__)
            step = walk.__anext__()
        print(got)

    asyncio.run(main())
    """
)


def failing_page_1(failure):
    """Serves page 0, then fails page 1: a body announced as 60 MB (more than the capped
    child can reserve) sent until the client gives up, or an HTTP 500."""

    def script(conn):
        while (line := conn.read_request()) is not None:
            if "cursor=" not in line:
                conn.answer(json.dumps(page([row(0)], "c1")).encode())
            elif failure == "memory":
                conn.send(b"HTTP/1.1 200 OK\r\nContent-Length: 60000000\r\n\r\n")
                while conn.send(b" " * (1 << 20)):
                    pass
                return
            else:
                conn.send(answer(b'{"error":"boom"}', status="500 Internal Server Error"))

    return script


@pytest.mark.parametrize("failure, raised", [("memory", "MemoryError"), ("status 500", "ApiError")])
def test_a_failure_that_comes_in_for_a_cancelled_step_goes_to_the_next(failure, raised):
    env = dict(os.environ, MALLOC_ARENA_MAX="1", PYTHONPATH=os.pathsep.join(sys.path))
    runs = {}
    for run in ("plain", "cancel", "overlapping"):
        with RawServer(failing_page_1(failure)) as server:
            child = subprocess.run([sys.executable, "-c", FAILING_WALK, server.url, run],
                                   env=env, capture_output=True, text=True, timeout=120)
            assert child.returncode == 0, child.stderr
            runs[run] = (ast.literal_eval(child.stdout), [line for _, line in server.requests])
    # Cancelled or not, the walk gives the failure, then its end; page 1 is asked for once.
    assert runs["cancel"] == runs["overlapping"] == runs["plain"]
    got, sent = runs["plain"]
    assert got == ["0x0", raised, "end"]
    assert len(sent) == 2


# ---- the blocking iterator ---------------------------------------------------------------


def test_threads_sharing_a_walk_each_take_different_pages(fake_exchange):
    fake_exchange.reply("GET", PATH, *pages(6))
    walk = tessivar.DataApiSync(base_url=fake_exchange.url).v2().iter_activity("w")
    taken = []
    lock = threading.Lock()

    def drain():
        for p in walk:
            with lock:
                taken.append(tuple(rows_of(p)))

    threads = [threading.Thread(target=drain) for _ in range(4)]
    for t in threads:
        t.start()
    for t in threads:
        t.join(30)
    assert sorted(taken) == sorted((f"0x{2 * i}", f"0x{2 * i + 1}") for i in range(6))
    assert len(fake_exchange.requests) == 6


# A blocking walk whose every step is bounded, as a user bounds a slow call: an alarm
# whose handler raises, or an interrupt. Each case runs in a child process that sets
# the handlers it relies on first (a run started in the background inherits SIGINT
# ignored) and prints what each step gave.
BOUNDED_WALK = textwrap.dedent(
    """
    import signal, sys
    import tessivar

    class Slow(Exception):
        pass

    def too_slow(*_):
        raise Slow

    signal.signal(signal.SIGALRM, too_slow)
    signal.signal(signal.SIGINT, signal.default_int_handler)
    url, bound = sys.argv[1], float(sys.argv[2])
    walk = tessivar.DataApiSync(base_url=url).v2().iter_activity("w", limit=1)
    got = []
    while True:
        signal.setitimer(signal.ITIMER_REAL, bound)
        try:
            p = next(walk)
        except (Slow, KeyboardInterrupt) as e:
            got.append(type(e).__name__)
            continue
        except StopIteration:
            break
        finally:
            signal.setitimer(signal.ITIMER_REAL, 0)
        got.append(p.data[0].transaction_hash)
    print(got)
    """
)


def one_row_pages(count, slow=(), delay=0.0):
    """`count` pages of one row each; the pages numbered in `slow` answer after `delay`."""
    return [Reply.json(page([row(i)], f"c{i + 1}" if i + 1 < count else None),
                       head_delay=delay if i in slow else 0.0)
            for i in range(count)]


@pytest.mark.parametrize("bound", ["alarm", "interrupt"])
def test_a_blocking_step_ended_by_a_signal_handler_leaves_its_page_to_the_next(fake_exchange, bound):
    if bound == "alarm":
        # Every page comes in after the alarm has gone off: each step raises Slow, and
        # the step after it hands out the page that came in.
        fake_exchange.reply("GET", PATH, *one_row_pages(5, slow=range(5), delay=0.5))
        expected = [x for i in range(5) for x in ("Slow", f"0x{i}")]
        alarm = "0.1"
    else:
        # Ctrl-C while the step of page 1 waits for it.
        fake_exchange.reply("GET", PATH, *one_row_pages(5, slow={1}, delay=3.0))
        expected = ["0x0", "KeyboardInterrupt", "0x1", "0x2", "0x3", "0x4"]
        alarm = "0"
    env = dict(os.environ, PYTHONPATH=os.pathsep.join(sys.path))
    child = subprocess.Popen([sys.executable, "-c", BOUNDED_WALK, fake_exchange.url, alarm],
                             env=env, stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True)
    try:
        if bound == "interrupt":
            fake_exchange.wait_for_requests(2)
            child.send_signal(signal.SIGINT)
        out, err = child.communicate(timeout=60)
    finally:
        child.kill()
    assert child.returncode == 0, err
    assert ast.literal_eval(out) == expected
    # One request per page: a page handed back is not asked for again.
    assert [r.values("cursor") for r in fake_exchange.requests] == [[]] + [[f"c{i}"] for i in range(1, 5)]
