"""A 500-market listing (~2 MB) through tessivar beside httpx + json.loads.

Measures, for each road, the time from the call to the decoded list (median of several
runs), the time to read every property of every market, and the longest gap of a 1 ms
ticker task on the asyncio loop while the answers arrive and are decoded. The fake
exchange runs in a child process, so its serving does not compete for this process's
interpreter lock.

    PYTHONPATH=build/python python3 bench/gamma_listing.py [--runs 15] [--gap 0.04]

Calls are `--gap` seconds apart: the client spaces requests to /markets about 37 ms
apart (its share of the published limit), so a shorter gap times that wait as well.
"""

from __future__ import annotations

import argparse
import asyncio
import json
import os
import statistics
import subprocess
import sys
import time

import httpx

import tessivar
from ticker import Ticker

HERE = os.path.dirname(os.path.abspath(__file__))
TESTS = os.path.join(HERE, "..", "tests")

SERVER = r"""
import json, sys
sys.path.insert(0, sys.argv[1])
from fake_exchange import FakeExchange, Reply
body = sys.stdin.buffer.readline()
with FakeExchange() as exchange:
    exchange.reply("GET", "/markets", Reply(200, body.rstrip(b"\n"), (("content-type", "application/json"),)))
    print(exchange.port, flush=True)
    sys.stdin.readline()
"""


def market(i: int) -> dict:
    """One market with most of its members filled, as the exchange sends them."""
    text = lambda name: f"{name}-{i}-" + "x" * 12
    m = {
        "id": str(500000 + i), "question": f"Will outcome {i} happen before the end of the year?",
        "conditionId": "0x" + f"{i:064x}", "slug": f"will-outcome-{i}-happen",
        "resolutionSource": "https://example.invalid/source", "endDate": "2025-12-31T12:00:00Z",
        "liquidity": "12345.6789", "startDate": "2025-01-01T12:00:00Z",
        "image": "https://example.invalid/image.png", "icon": "https://example.invalid/icon.png",
        "description": "This market resolves to Yes if the outcome happens. " * 8,
        "outcomes": '["Yes", "No"]', "outcomePrices": '["0.455", "0.545"]', "volume": "98765.4321",
        "active": True, "closed": False, "marketMakerAddress": "0x" + "ab" * 20,
        "createdAt": "2025-01-01T12:00:00.123456Z", "updatedAt": "2025-06-01T12:00:00.654321Z",
        "new": False, "featured": False, "submitted_by": "0x" + "cd" * 20, "archived": False,
        "resolvedBy": "0x" + "ef" * 20, "restricted": True, "groupItemTitle": text("group"),
        "groupItemThreshold": "0", "questionID": "0x" + f"{i:064x}", "enableOrderBook": True,
        "orderPriceMinTickSize": 0.001, "orderMinSize": 5, "volumeNum": 98765.4321,
        "liquidityNum": 12345.6789, "endDateIso": "2025-12-31", "startDateIso": "2025-01-01",
        "hasReviewedDates": True, "volume24hr": 1234.5, "volume1wk": 4321.25, "volume1mo": 9876.5,
        "volume1yr": 98765.4321, "clobTokenIds": json.dumps([str(10**70 + i), str(10**70 + i + 1)]),
        "umaBond": "500", "umaReward": "5", "volume24hrClob": 1234.5, "volume1wkClob": 4321.25,
        "volume1moClob": 9876.5, "volume1yrClob": 98765.4321, "volumeClob": 98765.4321,
        "liquidityClob": 12345.6789, "acceptingOrders": True, "negRisk": False,
        "negRiskMarketId": "0x" + f"{i:064x}", "negRiskRequestId": "0x" + f"{i + 1:064x}",
        "commentCount": i, "ready": False, "funded": False, "acceptingOrdersTimestamp":
        "2025-01-01T12:00:00Z", "cyom": False, "competitive": 0.987654, "pagerDutyNotificationEnabled": False,
        "approved": True, "rewardsMinSize": 50, "rewardsMaxSpread": 3.5, "spread": 0.01,
        "oneDayPriceChange": -0.012, "oneWeekPriceChange": 0.034, "oneMonthPriceChange": 0.1,
        "lastTradePrice": 0.45, "bestBid": 0.45, "bestAsk": 0.46, "automaticallyActive": True,
        "clearBookOnStart": True, "seriesColor": "", "showGmpSeries": False, "showGmpOutcome": False,
        "manualActivation": False, "negRiskOther": False, "umaResolutionStatuses": "[]",
        "pendingDeployment": False, "deploying": False, "rfqEnabled": False,
        "tokens": [{"tokenId": str(10**70 + i), "outcome": "Yes", "price": "0.455", "winner": False},
                   {"tokenId": str(10**70 + i + 1), "outcome": "No", "price": "0.545", "winner": False}],
        "tags": [{"id": str(t), "label": f"Tag {t}", "slug": f"tag-{t}", "forceShow": False,
                  "createdAt": "2024-01-01T00:00:00Z", "updatedAt": "2024-06-01T00:00:00Z"}
                 for t in range(2)],
        "events": [{"id": str(i), "slug": f"event-{i}", "title": text("event")}],
    }
    return m


def listing() -> bytes:
    return json.dumps([market(i) for i in range(500)], separators=(",", ":")).encode()


PROPERTIES = [name for name, member in vars(tessivar.Market).items()
              if type(member).__name__ == "getset_descriptor"]


async def measure(runs: int, url: str, gap: float):
    gamma = tessivar.Gamma(base_url=url).markets()
    sync = tessivar.GammaSync(base_url=url).markets()
    async with httpx.AsyncClient(base_url=url) as client:
        # Warm both roads: connections, runtimes, the first decode.
        await gamma.list()
        sync.list()
        (await client.get("/markets")).content

        async def ours():
            return await gamma.list()

        async def theirs():
            return json.loads((await client.get("/markets")).content)

        results = {}
        for name, fetch in (("tessivar", ours), ("httpx+json.loads", theirs)):
            times, gaps = [], []
            for _ in range(runs):
                await asyncio.sleep(gap)
                with Ticker() as ticker:
                    start = time.perf_counter()
                    rows = await fetch()
                    times.append(time.perf_counter() - start)
                    await asyncio.sleep(0.002)
                gaps.append(ticker.longest)
            assert len(rows) == 500
            results[name] = (statistics.median(times), max(gaps), statistics.median(gaps), rows)

        blocking = []
        for _ in range(runs):
            time.sleep(gap)
            start = time.perf_counter()
            sync.list()
            blocking.append(time.perf_counter() - start)

    markets, dicts = results["tessivar"][3], results["httpx+json.loads"][3]
    keys = [(p, p) for p in PROPERTIES]  # a dict lookup per property, for scale

    def read_records():
        for m in markets:
            for p in PROPERTIES:
                getattr(m, p)

    def read_dicts():
        for d in dicts:
            for p, _ in keys:
                d.get(p)

    def best(fn):
        return min(timed(fn) for _ in range(runs))

    def timed(fn):
        start = time.perf_counter()
        fn()
        return time.perf_counter() - start

    return results, statistics.median(blocking), best(read_records), best(read_dicts)


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--runs", type=int, default=15)
    parser.add_argument("--gap", type=float, default=0.04, help="seconds between calls")
    args = parser.parse_args()
    body = listing()
    server = subprocess.Popen([sys.executable, "-c", SERVER, TESTS], stdin=subprocess.PIPE,
                              stdout=subprocess.PIPE)
    try:
        server.stdin.write(body + b"\n")
        server.stdin.flush()
        port = int(server.stdout.readline())
        results, blocking, records, dicts = asyncio.run(measure(args.runs, f"http://127.0.0.1:{port}", args.gap))
    finally:
        server.stdin.close()
        server.wait()
    ours, theirs = results["tessivar"], results["httpx+json.loads"]
    print(f"answer: 500 markets, {len(body) / 1e6:.2f} MB, {len(PROPERTIES)} properties each; "
          f"{args.runs} runs, {args.gap * 1e3:.0f} ms apart")
    print(f"call -> list, awaitable tessivar   {ours[0] * 1e3:8.2f} ms (median)")
    print(f"call -> list, blocking tessivar    {blocking * 1e3:8.2f} ms (median)")
    print(f"call -> list, httpx + json.loads   {theirs[0] * 1e3:8.2f} ms (median)"
          f"   ratio tessivar/httpx {ours[0] / theirs[0]:.2f}")
    print(f"read every property, records       {records * 1e3:8.2f} ms (best)")
    print(f"read the same keys, dicts          {dicts * 1e3:8.2f} ms (best)"
          f"   ratio {records / dicts:.2f}")
    print(f"longest 1 ms ticker gap, tessivar  {ours[1] * 1e3:8.2f} ms (median of runs {ours[2] * 1e3:.2f} ms)")
    print(f"longest 1 ms ticker gap, httpx     {theirs[1] * 1e3:8.2f} ms (median of runs {theirs[2] * 1e3:.2f} ms)")


if __name__ == "__main__":
    main()
