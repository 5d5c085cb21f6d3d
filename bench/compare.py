"""tessivar beside the Python libraries a user would pick instead, in one run.

    python3 bench/compare.py            # the installed package
    PYTHONPATH=build/test/python python3 bench/compare.py

Prints one row per measure with the peers' figures and the ratios:
- a 500-market listing (every member present), from the call to the objects: tessivar
  against httpx + json / orjson / msgspec (typed) / pydantic (typed), and httpx's bytes alone;
- the asyncio loop's longest stall while tessivar's awaitable listing arrives;
- CPU per small request (a one-record GET), blocking, and awaitable with 4 in flight,
  against httpx and aiohttp; aiohttp both unpaced and at the pace tessivar's own rate limit
  sends requests, since tessivar's figures include those waits;
- context switches per small request, blocking and awaitable;
- memory held by 10k Market records against the same listings as `json.loads` dicts.

The peers are installed for the benchmark only (`pip install httpx aiohttp orjson msgspec
pydantic`); they are no dependencies of the package. The server is a small asyncio HTTP/1.1
server in a child process, so that its work is not counted; CPU and context switches are the
whole process's (every thread), with the cost of the same loop without requests taken off.
"""

from __future__ import annotations

import argparse
import asyncio
import json
import os
import resource
import statistics
import subprocess
import sys
import time
from typing import Any, Dict, List, Optional

import aiohttp
import httpx
import msgspec
import orjson
import pydantic

import tessivar
from ticker import Ticker

# --- the answers --------------------------------------------------------------------------------

# Every member of a Gamma market by wire name, grouped by kind: s text, f float, b bool, i integer.
MARKET_MEMBERS = {
    "s": "id conditionId questionID slug minimumOrderSize minimumTickSize description category "
    "endDateIso startDateIso question minIncentiveSize maxIncentiveSpread submitted_by liquidity "
    "negRiskMarketId negRiskRequestId twitterCardImage resolutionSource ammType sponsorName "
    "sponsorImage xAxisValue yAxisValue denomationToken fee image icon lowerBound upperBound "
    "outcomes outcomePrices volume marketType formatType lowerBoundDate upperBoundDate "
    "marketMakerAddress createdAt updatedAt closedTime mailchimpTag resolvedBy groupItemTitle "
    "groupItemThreshold umaEndDate umaResolutionStatus umaEndDateIso umaResolutionStatuses "
    "gameStartTime clobTokenIds disqusThread shortOutcomes teamAid teamBid umaBond umaReward "
    "creator pastSlugs readyTimestamp fundedTimestamp acceptingOrdersTimestamp chartColor "
    "seriesColor gameId groupItemRange sportsMarketType deployingTimestamp "
    "scheduleDeploymentTimestamp eventStartTime",
    "f": "volume24hr volume1wk volume1mo volume1yr orderPriceMinTickSize orderMinSize volumeNum "
    "liquidityNum volume24hrAmm volume1wkAmm volume1moAmm volume1yrAmm volume24hrClob "
    "volume1wkClob volume1moClob volume1yrClob volumeAmm volumeClob liquidityAmm liquidityClob "
    "competitive rewardsMinSize rewardsMaxSpread spread oneDayPriceChange oneHourPriceChange "
    "oneWeekPriceChange oneMonthPriceChange oneYearPriceChange lastTradePrice bestBid bestAsk line",
    "b": "negRisk active closed wideFormat new featured archived restricted enableOrderBook "
    "hasReviewedDates readyForCron commentsEnabled fpmmLive acceptingOrders notificationsEnabled "
    "ready funded automaticallyResolved automaticallyActive clearBookOnStart showGmpSeries "
    "showGmpOutcome manualActivation negRiskOther pendingDeployment deploying rfqEnabled",
    "i": "commentCount createdBy updatedBy marketGroup curationOrder secondsDelay makerBaseFee "
    "takerBaseFee customLiveness score",
}
TAG_MEMBERS = {
    "s": "id slug label publishedAt createdAt updatedAt",
    "b": "forceShow forceHide isCarousel",
    "i": "createdBy updatedBy",
}
TOKEN_MEMBERS = {"s": "tokenId outcome price", "b": "winner"}


def filled(members: Dict[str, str], i: int) -> Dict[str, Any]:
    """One value of every member, varied by `i` as a real listing varies."""
    values = {
        "s": lambda name: f"{name}-{i:06d}-" + "x" * (4 + (len(name) * 7 + i) % 12),
        "f": lambda name: round(((len(name) * 7919 + i * 104729) % 1_000_000) / 997.0, 6),
        "b": lambda name: (len(name) + i) % 2 == 0,
        "i": lambda name: (len(name) * 31 + i) % 100_000,
    }
    return {name: values[kind](name) for kind, names in members.items() for name in names.split()}


def market(i: int) -> Dict[str, Any]:
    m = filled(MARKET_MEMBERS, i)
    m["description"] = "This market resolves to Yes if the outcome happens. " * 8
    m["tokens"] = [filled(TOKEN_MEMBERS, i * 2 + k) for k in range(2)]
    m["tags"] = [filled(TAG_MEMBERS, i * 3 + k) for k in range(3)]
    m["rewards"] = {"rates": [{"asset": "0x" + "ab" * 20, "rewardsDailyRate": 1.5}], "minSize": 50}
    return m


def listing() -> bytes:
    return json.dumps([market(i) for i in range(500)], separators=(",", ":")).encode()


SERIES = json.dumps(
    {"id": "7", "slug": "weekly-series", "title": "A weekly series", "active": True, "closed": False,
     "archived": False, "volume": 1234.5}
).encode()


# The peers' typed models of a market, built from the member table above.
PY_TYPES = {"s": str, "f": float, "b": bool, "i": int}


def msgspec_market():
    def struct(name, members, extra=()):
        fields = [(n, Optional[PY_TYPES[k]], None) for k, names in members.items() for n in names.split()]
        return msgspec.defstruct(name, fields + list(extra), kw_only=True)

    token, tag = struct("Token", TOKEN_MEMBERS), struct("Tag", TAG_MEMBERS)
    return struct("Market", MARKET_MEMBERS, [("tokens", List[token], []), ("tags", List[tag], []),
                                             ("rewards", Optional[Dict[str, Any]], None)])


def pydantic_market():
    def model(name, members, **extra):
        fields = {n: (Optional[PY_TYPES[k]], None) for k, names in members.items() for n in names.split()}
        return pydantic.create_model(name, **fields, **extra)

    token, tag = model("Token", TOKEN_MEMBERS), model("Tag", TAG_MEMBERS)
    return model("Market", MARKET_MEMBERS, tokens=(List[token], []), tags=(List[tag], []),
                 rewards=(Optional[Dict[str, Any]], None))


# --- the server ---------------------------------------------------------------------------------

SERVER = r"""
import asyncio, sys

listing, series = sys.stdin.buffer.read().split(b"\n", 1)

def answer(body):
    head = b"HTTP/1.1 200 OK\r\ncontent-type: application/json\r\ncontent-length: %d\r\n\r\n"
    return head % len(body) + body

ANSWERS = [(b"/markets", answer(listing)), (b"/series/", answer(series))]
MISSING = b"HTTP/1.1 404 Not Found\r\ncontent-length: 0\r\n\r\n"

class Http(asyncio.Protocol):
    def connection_made(self, transport):
        self.transport, self.pending = transport, b""

    def data_received(self, data):
        self.pending += data
        while True:
            end = self.pending.find(b"\r\n\r\n")
            if end < 0:
                return
            head, self.pending = self.pending[:end], self.pending[end + 4:]
            path = head.split(b" ", 2)[1]
            self.transport.write(next((a for p, a in ANSWERS if path.startswith(p)), MISSING))

async def main():
    server = await asyncio.get_running_loop().create_server(Http, "127.0.0.1", 0, backlog=128)
    print(server.sockets[0].getsockname()[1], flush=True)
    await asyncio.Event().wait()  # until the benchmark ends this process

asyncio.run(main())
"""


class Server:
    def __init__(self, listing_body: bytes):
        self.process = subprocess.Popen([sys.executable, "-c", SERVER], stdin=subprocess.PIPE,
                                        stdout=subprocess.PIPE)
        self.process.stdin.write(listing_body + b"\n" + SERIES)
        self.process.stdin.close()
        self.url = f"http://127.0.0.1:{int(self.process.stdout.readline())}"

    def close(self):
        self.process.kill()
        self.process.wait()


# --- measuring ----------------------------------------------------------------------------------


class Usage:
    """CPU seconds and context switches (voluntary: a thread waited; involuntary: it was
    preempted, which a busy machine adds) of the whole process, every thread, over a block."""

    def __enter__(self):
        self._start = self._read()
        return self

    def __exit__(self, *exc):
        end = self._read()
        self.cpu, self.waits, self.preempted = (e - s for e, s in zip(end, self._start))

    @staticmethod
    def _read():
        r = resource.getrusage(resource.RUSAGE_SELF)
        return r.ru_utime + r.ru_stime, r.ru_nvcsw, r.ru_nivcsw


def per_request(loaded: Usage, idle: Usage, count: int):
    """Microseconds of CPU, and voluntary and involuntary context switches, per request,
    the idle loop's taken off."""
    return ((loaded.cpu - idle.cpu) / count * 1e6, (loaded.waits - idle.waits) / count,
            (loaded.preempted - idle.preempted) / count)


def paced_blocking(call, count: int, gap: float) -> Usage:
    with Usage() as usage:
        for _ in range(count):
            if call is not None:
                call()
            time.sleep(gap)
    return usage


async def paced_awaitable(call, rounds: int, width: int, gap: float, pace: float = 0.0) -> Usage:
    """`rounds` rounds of `width` calls, the calls of a round started `pace` seconds apart
    (at once when 0), the rounds `gap` seconds apart."""
    with Usage() as usage:
        for _ in range(rounds):
            started = []
            for k in range(width):
                if k and pace:
                    await asyncio.sleep(pace)
                if call is not None:
                    started.append(asyncio.ensure_future(call()))
            await asyncio.gather(*started)
            await asyncio.sleep(gap)
    return usage


# --- the rows -----------------------------------------------------------------------------------


def listing_rows(url: str, runs: int, gap: float) -> Dict[str, float]:
    """Median seconds from the call to the objects, for each road."""
    Market = msgspec_market()
    decoder = msgspec.json.Decoder(List[Market])
    adapter = pydantic.TypeAdapter(List[pydantic_market()])
    sync = tessivar.GammaSync(base_url=url).markets()
    roads = {}
    with httpx.Client(base_url=url) as client:
        fetch = lambda: client.get("/markets").content
        roads["tessivar"] = lambda: sync.list()
        roads["httpx bytes alone"] = fetch
        roads["httpx + json.loads"] = lambda: json.loads(fetch())
        roads["httpx + orjson.loads"] = lambda: orjson.loads(fetch())
        roads["httpx + msgspec (typed)"] = lambda: decoder.decode(fetch())
        roads["httpx + pydantic (typed)"] = lambda: adapter.validate_json(fetch())
        times = {name: [] for name in roads}
        for name, road in roads.items():
            road()  # warm: connection, first decode
        for _ in range(runs):
            for name, road in roads.items():
                time.sleep(gap)  # past the client's spacing of /markets requests
                start = time.perf_counter()
                result = road()
                times[name].append(time.perf_counter() - start)
                del result
    return {name: statistics.median(t) for name, t in times.items()}


async def listing_stall(url: str, runs: int, gap: float) -> Dict[str, float]:
    """The asyncio loop's longest stall (median over the runs) while a listing arrives."""
    Market = msgspec_market()
    decoder = msgspec.json.Decoder(List[Market])
    gamma = tessivar.Gamma(base_url=url).markets()
    async with aiohttp.ClientSession(url) as session:
        async def theirs():
            async with session.get("/markets") as r:
                return decoder.decode(await r.read())

        roads = {"tessivar": gamma.list, "aiohttp + msgspec (typed)": theirs}
        stalls = {name: [] for name in roads}
        for road in roads.values():
            await road()
        for _ in range(runs):
            for name, road in roads.items():
                await asyncio.sleep(gap)
                with Ticker() as ticker:
                    await road()
                    await asyncio.sleep(0.002)
                stalls[name].append(ticker.longest)
    return {name: statistics.median(s) for name, s in stalls.items()}


def small_blocking(url: str, count: int, gap: float):
    series = tessivar.GammaSync(base_url=url).series()
    results = {}
    with httpx.Client(base_url=url) as client:
        roads = {
            "tessivar": lambda: series.get("7"),
            "httpx + json.loads": lambda: json.loads(client.get("/series/7").content),
        }
        for road in roads.values():
            road()
        idle = paced_blocking(None, count, gap)
        for name, road in roads.items():
            results[name] = per_request(paced_blocking(road, count, gap), idle, count)
    return results


async def small_awaitable(url: str, rounds: int, width: int, gap: float, pace: float):
    """tessivar's calls of a round go out `pace` apart under its own rate limit, each wait a
    timer and a wake-up; aiohttp runs both unpaced (a round at once) and at that same pace."""
    series = tessivar.Gamma(base_url=url).series()
    results = {}
    async with aiohttp.ClientSession(url) as session:
        async def theirs():
            async with session.get("/series/7") as r:
                return json.loads(await r.read())

        roads = {"tessivar": (lambda: series.get("7"), 0.0),
                 "aiohttp + json.loads": (theirs, 0.0),
                 "aiohttp + json.loads, paced": (theirs, pace)}
        for road, _ in roads.values():
            await asyncio.gather(*(road() for _ in range(width)))
        idle = {p: await paced_awaitable(None, rounds, width, gap, p) for p in {0.0, pace}}
        for name, (road, p) in roads.items():
            loaded = await paced_awaitable(road, rounds, width, gap, p)
            results[name] = per_request(loaded, idle[p], rounds * width)
    return results


MEMORY = r"""
import ctypes, gc, json, sys
sys.path[:0] = sys.argv[3:]
import httpx, tessivar
url, road = sys.argv[1], sys.argv[2]
libc = ctypes.CDLL(None)

def rss():
    gc.collect()
    libc.malloc_trim(0)
    with open("/proc/self/statm") as f:
        return int(f.read().split()[1]) * 4096

with httpx.Client(base_url=url) as client:
    sync = tessivar.GammaSync(base_url=url).markets()
    fetch = (lambda: sync.list()) if road == "records" else (lambda: json.loads(client.get("/markets").content))
    held = [fetch()]  # warm: connection, runtime, first decode
    before = rss()
    held += [fetch() for _ in range(20)]
    assert sum(len(h) for h in held[1:]) == 10_000
    print(rss() - before)
"""


def memory_rows(url: str) -> Dict[str, int]:
    """Bytes held by 10k markets (20 listings of 500), each road in a fresh process."""
    held = {}
    for road in ("records", "dicts"):
        out = subprocess.run([sys.executable, "-c", MEMORY, url, road, *sys.path], check=True,
                             capture_output=True, text=True)
        held[road] = int(out.stdout)
    return held


# --- report -------------------------------------------------------------------------------------


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--runs", type=int, default=15, help="listings per road")
    parser.add_argument("--requests", type=int, default=1000, help="small requests per road")
    args = parser.parse_args()

    body = listing()
    server = Server(body)
    try:
        # The client spaces /markets requests ~37 ms apart and others ~3 ms: the gaps keep
        # its rate limits from adding waits of their own.
        listings = listing_rows(server.url, args.runs, gap=0.04)
        stalls = asyncio.run(listing_stall(server.url, args.runs, gap=0.04))
        blocking = small_blocking(server.url, args.requests, gap=0.003)
        # Gamma's global limit, 4000 requests per 10 s, sends one request every 2.5 ms.
        width, pace = 4, 0.0025
        awaitable = asyncio.run(small_awaitable(server.url, args.requests // width, width, gap=0.012,
                                                pace=pace))
        memory = memory_rows(server.url)
    finally:
        server.close()

    ms = lambda s: f"{s * 1e3:.1f} ms"
    us = lambda s: f"{s:.0f} us"
    ratio = lambda a, b: f"{a / b:.2f}x"
    ours = listings["tessivar"]
    rows = [("work", "tessivar", "peer", "ratio")]
    rows.append((f"500-market listing ({len(body) / 1e6:.1f} MB), call to objects", ms(ours), "", ""))
    for name, t in listings.items():
        if name != "tessivar":
            rows.append((f"  vs {name}", "", ms(t), ratio(ours, t)))
    rows.append(("asyncio loop's longest stall during it", ms(stalls["tessivar"]),
                 f"{ms(stalls['aiohttp + msgspec (typed)'])} (aiohttp + msgspec)", ""))
    cpu_b, *sw_b = blocking["tessivar"]
    cpu_h, *_ = blocking["httpx + json.loads"]
    cpu_a, *sw_a = awaitable["aiohttp + json.loads"]
    cpu_p, *sw_p = awaitable["aiohttp + json.loads, paced"]
    cpu_t, *sw_t = awaitable["tessivar"]
    switches = lambda waits, preempted: f"{waits + preempted:.1f} ({waits:.1f} v)"
    rows.append(("CPU per small request, blocking", us(cpu_b), f"httpx {us(cpu_h)}",
                 ratio(cpu_b, cpu_h)))
    rows.append(("", "", f"aiohttp {us(cpu_a)}; paced {us(cpu_p)}",
                 f"{ratio(cpu_b, cpu_a)}; {ratio(cpu_b, cpu_p)}"))
    rows.append((f"CPU per small request, awaitable, {width} in flight", us(cpu_t),
                 f"aiohttp {us(cpu_a)}; paced {us(cpu_p)}",
                 f"{ratio(cpu_t, cpu_a)}; {ratio(cpu_t, cpu_p)}"))
    rows.append(("context switches per request, blocking / awaitable",
                 f"{switches(*sw_b)} / {switches(*sw_t)}",
                 f"aiohttp {switches(*sw_a)}; paced {switches(*sw_p)}", ""))
    rows.append(("memory held by 10k Market records", f"{memory['records'] / 1e6:.0f} MB",
                 f"json.loads dicts {memory['dicts'] / 1e6:.0f} MB",
                 ratio(memory["records"], memory["dicts"])))
    print(f"{os.cpu_count()} processors, load average {os.getloadavg()[0]:.1f}; listings: median of "
          f"{args.runs}; small requests: {args.requests} per road; v = voluntary switches; "
          f"paced: aiohttp's requests started {pace * 1e3:.1f} ms apart, as tessivar's rate limit "
          f"sends them")
    widths = [max(len(r[c]) for r in rows) for c in range(4)]
    for r in rows:
        print("  ".join(cell.ljust(w) for cell, w in zip(r, widths)).rstrip())


if __name__ == "__main__":
    main()
