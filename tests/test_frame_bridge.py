"""The asyncio bridge: futures on the running loop, delivery, cancellation."""

import asyncio
import contextvars
import os
import subprocess
import sys
import threading
import time

import pytest


@pytest.fixture
def ops(testing):
    return testing.Ops()


def os_threads():
    return len(os.listdir("/proc/self/task"))


async def until(predicate, timeout=10.0):
    deadline = time.monotonic() + timeout
    while not predicate():
        assert time.monotonic() < deadline, "condition not reached in time"
        await asyncio.sleep(0.01)


def test_no_running_loop_raises_at_the_call(ops):
    with pytest.raises(RuntimeError, match="no running event loop"):
        ops.sleep(1)


@pytest.mark.asyncio
async def test_returns_a_future_of_the_running_loop(ops):
    future = ops.sleep(1)
    assert isinstance(future, asyncio.Future)
    assert future.get_loop() is asyncio.get_running_loop()
    assert await future == 1


@pytest.mark.asyncio
async def test_results_and_errors_arrive_on_the_loop_thread(native, ops, panic):
    loop_thread = threading.get_ident()
    seen = []
    futures = [ops.sleep(5), ops.fail_core("api", 429, "x"), ops.pair(), ops.throw_internal()]
    for f in futures:
        f.add_done_callback(lambda _: seen.append(threading.get_ident()))
    results = await asyncio.gather(*futures, return_exceptions=True)
    assert results[0] == 5
    assert type(results[1]) is native.RateLimitError and results[1].status is None
    assert results[2] == (1, 2)  # a tuple result is one value
    assert type(results[3]) is panic and str(results[3]) == "boom"
    assert seen == [loop_thread] * 4


@pytest.mark.asyncio
async def test_results_arrive_in_completion_order(ops):
    order = []
    futures = [ops.sleep(ms) for ms in (300, 10, 150)]
    for f in futures:
        f.add_done_callback(lambda f: order.append(f.result()))
    await asyncio.gather(*futures)
    assert order == [10, 150, 300]


@pytest.mark.asyncio
async def test_cancellation_drops_the_task_and_sets_nothing_later(testing, ops):
    await until(lambda: testing.live_sleeps() == 0)
    future = ops.sleep(60_000)
    callbacks = []
    future.add_done_callback(callbacks.append)
    await until(lambda: testing.live_sleeps() == 1)
    future.cancel()
    with pytest.raises(asyncio.CancelledError):
        await future
    # The task is dropped at its pending wait, long before the sleep would end.
    await until(lambda: testing.live_sleeps() == 0)
    await asyncio.sleep(0.1)
    assert future.cancelled() and len(callbacks) == 1


@pytest.mark.asyncio
async def test_cancelled_after_completion_is_not_overwritten(ops):
    future = ops.sleep(50)
    await asyncio.sleep(0)
    time.sleep(0.2)  # the task finishes while the loop is blocked: its completer waits in line
    future.cancel()
    await asyncio.sleep(0.1)
    assert future.cancelled()


@pytest.mark.asyncio
async def test_wait_for_timeout_cancels_the_request(testing, ops):
    with pytest.raises(asyncio.TimeoutError):
        await asyncio.wait_for(ops.sleep(60_000), 0.05)
    await until(lambda: testing.live_sleeps() == 0)


@pytest.mark.asyncio
async def test_many_concurrent_awaits_share_the_runtime(ops):
    before = os_threads()
    results = await asyncio.gather(*(ops.sleep(20 + i % 7) for i in range(1000)))
    assert results == [20 + i % 7 for i in range(1000)]
    # No thread per request: at most the runtime's workers and the delivery thread appear.
    assert os_threads() - before <= (os.cpu_count() or 1) + 1


@pytest.mark.asyncio
async def test_a_task_stays_on_one_thread_and_a_loop_on_one_lane(ops):
    steps = await asyncio.gather(*(ops.threads(3) for _ in range(8)))
    lanes = {thread for call in steps for thread in call}
    assert len(lanes) == 1 and threading.get_ident() not in lanes
    assert all(len(call) == 4 for call in steps)


@pytest.mark.asyncio
async def test_calls_from_loops_in_more_threads_than_lanes(testing):
    # Some threads share a lane, which then finishes tasks of several loops at once.
    def run():
        async def main():
            return await asyncio.gather(*(testing.Ops().sleep(5) for _ in range(20)))

        return asyncio.run(main())

    count = (os.cpu_count() or 1) + 2
    results = []
    threads = [threading.Thread(target=lambda: results.append(run())) for _ in range(count)]
    for t in threads:
        t.start()
    for t in threads:
        t.join(30)
    assert results == [[5] * 20] * count


@pytest.mark.asyncio
async def test_accessor_hands_out_the_awaitable_form(testing, ops):
    child = ops.child()
    assert type(child) is testing.Child
    assert await child.tag() == 7
    sync_child = testing.OpsSync().child()
    assert type(sync_child) is testing.ChildSync and sync_child.tag() == 7


@pytest.mark.asyncio
async def test_request_starts_at_the_call_and_survives_its_object(testing):
    await until(lambda: testing.live_sleeps() == 0)
    future = testing.Ops().sleep(100)  # the object is gone at once
    await until(lambda: testing.live_sleeps() == 1)
    assert await future == 100


def test_closed_loop_leaves_the_future_pending_and_prints(testing, capfd):
    loop = asyncio.new_event_loop()
    holder = {}

    async def start():
        holder["future"] = testing.Ops().sleep(100)

    loop.run_until_complete(start())
    loop.close()
    time.sleep(0.5)
    assert not holder["future"].done()
    assert "Event loop is closed" in capfd.readouterr().err


def run_child(code):
    """Runs `code` in a fresh interpreter; a hang fails the test by its time limit."""
    return subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=60)


# A cancelled call whose loop is then closed: nothing may be handed to that loop.
CANCELLED_THEN_CLOSED = """
import asyncio, time, tessivar
t = tessivar._tessivar._testing
loop = asyncio.new_event_loop()
async def start():
    global future
    future = t.Ops().sleep(100)
    %s
loop.run_until_complete(start())
%s
loop.close()
time.sleep(0.5)  # the sleep ends meanwhile
assert future.cancelled()
"""


@pytest.mark.parametrize(
    "inside, outside",
    [
        # cancelled with the loop stopped: the done-callbacks never run, the task finishes
        ("", "future.cancel()"),
        ("future.cancel(); await asyncio.sleep(0)", ""),
        ("""
    try:
        await asyncio.wait_for(future, 0.01)
    except asyncio.TimeoutError:
        pass""", ""),
    ],
    ids=["cancelled-with-the-loop-stopped", "cancelled", "wait_for"],
)
def test_a_cancelled_call_hands_nothing_to_its_closed_loop(testing, inside, outside):
    out = run_child(CANCELLED_THEN_CLOSED % (inside, outside))
    assert out.returncode == 0, out.stderr
    assert out.stderr == ""


# Exit handlers registered before the module's first awaitable call, even before its
# import, run after the module's own: their calls are answered all the same, and calls
# still pending at the end are dropped quietly.
EXIT_HANDLER_CALLS = """
import asyncio, atexit

def answered():
    async def main():
        return await t.Ops().sleep(5)
    print("answered", asyncio.run(main()), flush=True)

def left_pending():
    async def main():
        global pending
        pending = [t.Ops().sleep(ms) for ms in (0, 1, 5, 60_000)]
        await asyncio.sleep(0.002)
    asyncio.run(main())

atexit.register(answered)
import tessivar
t = tessivar._tessivar._testing
atexit.register(left_pending)
atexit.register(answered)

async def first():
    return await t.Ops().sleep(1)
asyncio.run(first())
"""


def test_awaitable_calls_in_exit_handlers_complete(testing):
    out = run_child(EXIT_HANDLER_CALLS)
    assert out.returncode == 0, out.stderr
    assert out.stdout.split("\n") == ["answered 5", "answered 5", ""]
    assert "Fatal" not in out.stderr and "terminate" not in out.stderr


@pytest.mark.asyncio
async def test_context_is_copied_at_the_call(ops):
    var = contextvars.ContextVar("var", default="outer")
    var.set("inner")
    assert await ops.sleep(1) == 1
    assert var.get() == "inner"
