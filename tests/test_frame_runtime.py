"""The runtimes: built lazily; blocking calls run on their own thread; never entered from a worker."""

import signal
import subprocess
import sys
import threading

import pytest

from raw_server import RawServer


def run_python(code):
    out = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True, timeout=60)
    assert out.returncode == 0, out.stderr
    return out.stdout.strip()


def test_import_and_objects_build_no_runtime(testing):
    out = run_python(
        "import os, tessivar\n"
        "t = tessivar._tessivar._testing\n"
        "objects = [t.Ops(), t.OpsSync(), t.Ops().child(), t.OpsSync().child()]\n"
        "print(t.bridge_built(), len(os.listdir('/proc/self/task')))\n"
    )
    assert out == "False 1"


def test_only_awaitable_calls_build_the_bridge_runtime(testing):
    blocking = run_python(
        "import tessivar\n"
        "t = tessivar._tessivar._testing\n"
        "assert t.OpsSync().sleep(1) == 1\n"
        "print(t.bridge_built())\n"
    )
    assert blocking == "False"
    awaitable = run_python(
        "import asyncio, tessivar\n"
        "t = tessivar._tessivar._testing\n"
        "async def main(): return await t.Ops().sleep(1)\n"
        "assert asyncio.run(main()) == 1\n"
        "print(t.bridge_built())\n"
    )
    assert awaitable == "True"


def test_blocking_calls_start_no_thread(testing):
    # Each calling thread drives its own call: two threads at once, twice, leave the
    # process with the threads it had.
    out = run_python(
        "import os, threading, time, tessivar\n"
        "t = tessivar._tessivar._testing\n"
        "def count():\n"
        "    # joined Python threads may linger a moment in the OS: wait for a steady count\n"
        "    last, deadline = -1, time.monotonic() + 10\n"
        "    while time.monotonic() < deadline:\n"
        "        now = len(os.listdir('/proc/self/task'))\n"
        "        if now == last: return now\n"
        "        last = now\n"
        "        time.sleep(0.1)\n"
        "    return last\n"
        "def wave():\n"
        "    results = []\n"
        "    threads = [threading.Thread(target=lambda: results.append(t.OpsSync().sleep(200))) for _ in range(2)]\n"
        "    for th in threads: th.start()\n"
        "    for th in threads: th.join()\n"
        "    return results\n"
        "base = count()\n"
        "assert wave() == [200, 200]\n"
        "assert wave() == [200, 200]\n"
        "assert count() == base\n"
        "print('ok')\n"
    )
    assert out == "ok"


def test_blocking_call_runs_every_step_on_the_calling_thread(testing):
    assert testing.OpsSync().threads(3) == [threading.get_ident()] * 4


def test_blocking_call_releases_the_interpreter_lock(testing):
    ticks = []
    stop = threading.Event()

    def tick():
        while not stop.is_set():
            ticks.append(1)
            stop.wait(0.01)

    ticker = threading.Thread(target=tick)
    ticker.start()
    try:
        assert testing.OpsSync().sleep(300) == 300
    finally:
        stop.set()
        ticker.join()
    assert len(ticks) >= 5


def test_blocking_call_from_a_runtime_worker_fails_cleanly(testing):
    def inside():
        return testing.OpsSync().sleep(1)

    with pytest.raises(RuntimeError) as info:
        testing.run_on_worker(inside)
    assert str(info.value) == (
        "Cannot start a runtime from within a runtime. This happens because a function (like "
        "`block_on`) attempted to block the current thread while the thread is being used to drive "
        "asynchronous tasks."
    )
    assert testing.run_on_worker(lambda: 41 + 1) == 42


def test_blocking_errors_raise_from_the_call(native, testing, panic):
    ops = testing.OpsSync()
    with pytest.raises(native.ValidationError):
        ops.fail_v2(400, "invalid_request", "bad", "t", False)
    with pytest.raises(panic) as info:
        ops.throw_internal()
    assert str(info.value) == "boom"


# Starts a Python child with SIGINT ignored, as a background job of a non-interactive
# shell (and some CI runners) starts it; the ignored disposition survives the exec.
IGNORING_SIGINT = [
    sys.executable, "-c",
    "import os, signal, sys\n"
    "signal.signal(signal.SIGINT, signal.SIG_IGN)\n"
    "os.execv(sys.executable, [sys.executable, *sys.argv[1:]])\n",
]


@pytest.mark.parametrize("started", ["with SIGINT handled", "with SIGINT ignored"])
@pytest.mark.parametrize(
    "outcome, context",
    [
        ("close", "tessivar.NetworkError: Network error: error sending request for url"),
        ("answer", None),  # the result is dropped: the interrupt comes first
    ],
)
def test_interrupt_during_a_blocking_call_is_raised_as_it_returns(outcome, context, started):
    # Top-level code, as in a script: an interrupt left pending behind the call's own
    # error would end the process with neither shown. The child sets the handler the
    # test relies on: it may have been started with SIGINT ignored.
    code = (
        "import signal, sys, tessivar\n"
        "signal.signal(signal.SIGINT, signal.default_int_handler)\n"
        "tessivar.GammaSync(base_url=sys.argv[1]).tags().list()\n"
        "print('returned')\n"
    )
    python = IGNORING_SIGINT if started == "with SIGINT ignored" else [sys.executable]
    interrupted = threading.Event()

    def script(conn):
        conn.read_request()
        child.send_signal(signal.SIGINT)  # while the call waits for its answer
        interrupted.set()
        if outcome == "answer":
            conn.answer()
            conn.read_request()  # keeps the connection until the child goes

    with RawServer(script) as server:
        child = subprocess.Popen(
            [*python, "-c", code, server.url],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
        )
        out, err = child.communicate(timeout=60)
    assert interrupted.is_set()
    assert out == ""
    assert child.returncode == -signal.SIGINT, err
    assert err.rstrip().endswith("KeyboardInterrupt"), err
    assert "lost sys.stderr" not in err
    before, _, after = err.rpartition("During handling of the above exception")
    assert 'File "<string>", line 3, in <module>\nKeyboardInterrupt' in after, err
    if context is None:
        assert before == "", err
    else:
        assert context in before and "KeyboardInterrupt" not in before, err


def test_blocking_call_inside_a_coroutine_needs_no_loop(testing):
    import asyncio

    async def main():
        return testing.OpsSync().sleep(1)

    assert asyncio.run(main()) == 1


@pytest.mark.parametrize("attempt", range(3))
def test_interpreter_exit_with_requests_in_flight(testing, attempt):
    out = subprocess.run(
        [
            sys.executable,
            "-c",
            "import asyncio, threading, tessivar\n"
            "t = tessivar._tessivar._testing\n"
            "for ms in (1, 5, 20, 60_000):\n"
            "    threading.Thread(target=t.OpsSync().sleep, args=(ms,), daemon=True).start()\n"
            "async def main():\n"
            "    global pending\n"
            "    pending = [t.Ops().sleep(ms) for ms in (0, 1, 2, 5, 10, 60_000)]\n"
            "    await asyncio.sleep(0.003 * %d)\n"
            "asyncio.run(main())\n" % attempt,
        ],
        capture_output=True,
        text=True,
        timeout=60,
    )
    assert out.returncode == 0, out.stderr
    assert "Fatal" not in out.stderr and "terminate" not in out.stderr


BUSY_AT_EXIT = """
import asyncio, threading, time, tessivar
t = tessivar._tessivar._testing

def blocking_forever():
    ops = t.OpsSync()
    while True:
        ops.sleep(1)
        ops.record('{"a": [1, 2, 3]}').to_dict()
        try:
            ops.fail_core("api", 429, "x")
        except Exception:
            pass

def awaiting_forever():
    async def main():
        ops = t.Ops()
        while True:
            await asyncio.gather(*(ops.sleep(i %% 3) for i in range(20)), return_exceptions=True)
            doomed = [ops.sleep(50) for _ in range(5)]
            await asyncio.sleep(0)
            for f in doomed:
                f.cancel()
    asyncio.run(main())

for _ in range(2):
    threading.Thread(target=blocking_forever, daemon=True).start()
    threading.Thread(target=awaiting_forever, daemon=True).start()
time.sleep(%f)
"""


@pytest.mark.parametrize("linger", [0.0, 0.02, 0.05, 0.1])
def test_interpreter_exit_while_daemon_threads_call_in(testing, linger):
    # Threads ended by the interpreter inside blocking calls and deliveries in flight
    # must leave quietly.
    out = subprocess.run([sys.executable, "-c", BUSY_AT_EXIT % linger], capture_output=True, text=True, timeout=60)
    assert out.returncode == 0, out.stderr
