"""Gamma calls running side by side: cancellation, the shared in-flight limit, several
threads on one GammaSync, and requests that outlive their client object."""

import asyncio
import gc
import threading
import time

import pytest

import tessivar
from fake_exchange import Reply
from gamma_support import EVENT, MARKET, TAG

HELD = 30.0  # an answer the fake exchange holds back for the whole test


async def requests_arrived(exchange, count):
    return await asyncio.get_running_loop().run_in_executor(None, exchange.wait_for_requests, count)


@pytest.mark.asyncio
async def test_cancelling_abandons_the_request_and_frees_its_permit(fake_exchange):
    fake_exchange.reply("GET", "/markets", Reply.json([MARKET], head_delay=HELD))
    fake_exchange.reply("GET", "/tags", Reply.json([TAG]))
    client = tessivar.Gamma(base_url=fake_exchange.url)
    markets = client.markets()
    # Four calls take every in-flight permit of the client.
    futures = [markets.list(limit=i) for i in range(4)]
    await requests_arrived(fake_exchange, 4)
    done = []
    for f in futures:
        f.add_done_callback(done.append)
        f.cancel()
    for f in futures:
        with pytest.raises(asyncio.CancelledError):
            await f
    # Had a permit stayed with a cancelled request, this call would wait for the held answers.
    tags = await asyncio.wait_for(client.tags().list(), 10)
    assert [t.id for t in tags] == ["3"]
    await asyncio.sleep(0.1)
    assert all(f.cancelled() for f in futures) and len(done) == 4


@pytest.mark.asyncio
async def test_results_arrive_in_the_order_the_answers_come(fake_exchange):
    fake_exchange.reply("GET", "/tags/slow", Reply.json(dict(TAG, id="slow"), head_delay=0.5))
    fake_exchange.reply("GET", "/tags/fast", Reply.json(dict(TAG, id="fast")))
    tags = tessivar.Gamma(base_url=fake_exchange.url).tags()
    order = []
    slow, fast = tags.get("slow"), tags.get("fast")
    for f in (slow, fast):
        f.add_done_callback(lambda f: order.append(f.result().id))
    await asyncio.gather(slow, fast)
    assert order == ["fast", "slow"]


@pytest.mark.asyncio
async def test_namespaces_of_one_client_share_its_in_flight_limit(fake_exchange):
    fake_exchange.reply("GET", "/markets", Reply.json([], head_delay=1.0))
    fake_exchange.reply("GET", "/events", Reply.json([EVENT]))
    client = tessivar.Gamma(base_url=fake_exchange.url)
    held = [client.markets().list() for _ in range(4)]
    await requests_arrived(fake_exchange, 4)
    queued = client.events().list()
    # A second client has permits of its own and goes straight out.
    other = await asyncio.wait_for(tessivar.Gamma(base_url=fake_exchange.url).events().list(), 0.9)
    assert len(other) == 1
    assert [r.path for r in fake_exchange.requests].count("/events") == 1
    assert not queued.done()
    # Once the held answers come, the queued request gets its permit.
    assert len(await queued) == 1 and await asyncio.gather(*held) == [[]] * 4


def test_threads_share_one_sync_client(fake_exchange):
    fake_exchange.reply("GET", "/markets", Reply.json([MARKET], head_delay=0.5))
    markets = tessivar.GammaSync(base_url=fake_exchange.url).markets()
    results = [None] * 8

    def call(i):
        results[i] = markets.list(offset=i)

    threads = [threading.Thread(target=call, args=(i,)) for i in range(8)]
    for t in threads:
        t.start()
    # The calls run side by side up to the client's limit of four in flight.
    fake_exchange.wait_for_requests(4)
    time.sleep(0.2)
    assert len(fake_exchange.requests) == 4
    for t in threads:
        t.join()
    assert all(len(r) == 1 and type(r[0]) is tessivar.Market for r in results)
    assert sorted(r.values("offset")[0] for r in fake_exchange.requests) == [str(i) for i in range(8)]


def test_a_blocking_call_lets_other_threads_run(fake_exchange):
    fake_exchange.reply("GET", "/sports", Reply.json([], head_delay=0.5))
    ticks = []
    stop = threading.Event()

    def tick():
        while not stop.is_set():
            ticks.append(1)
            time.sleep(0.01)

    ticker = threading.Thread(target=tick)
    ticker.start()
    try:
        before = len(ticks)
        assert tessivar.GammaSync(base_url=fake_exchange.url).sports().list() == []
        assert len(ticks) - before >= 5
    finally:
        stop.set()
        ticker.join()


@pytest.mark.asyncio
async def test_awaitable_returns_before_any_io(fake_exchange):
    fake_exchange.reply("GET", "/series", Reply.json([], head_delay=0.5))
    series = tessivar.Gamma(base_url=fake_exchange.url).series()
    start = time.monotonic()
    future = series.list()
    assert time.monotonic() - start < 0.3 and not future.done()
    assert await future == []


@pytest.mark.asyncio
async def test_a_request_outlives_its_client_and_namespace_objects(fake_exchange):
    fake_exchange.reply("GET", "/events/1", Reply.json(EVENT, head_delay=0.2))
    future = tessivar.Gamma(base_url=fake_exchange.url).events().get("1")
    gc.collect()
    assert (await future).id == "10"


def test_a_blocking_request_outlives_a_dropped_client(fake_exchange):
    fake_exchange.reply("GET", "/tags/1", Reply.json(TAG, head_delay=0.2))
    assert tessivar.GammaSync(base_url=fake_exchange.url).tags().get("1").label == "T"
