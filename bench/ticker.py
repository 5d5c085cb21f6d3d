"""The asyncio loop's stalls, as a task that ticks every millisecond would see them."""

from __future__ import annotations

import asyncio


class Ticker:
    """A task that wakes every millisecond and keeps the longest gap between wake-ups."""

    def __init__(self):
        self.longest = 0.0
        self._task = None

    async def _run(self):
        loop = asyncio.get_running_loop()
        last = loop.time()
        while True:
            await asyncio.sleep(0.001)
            now = loop.time()
            self.longest = max(self.longest, now - last)
            last = now

    def __enter__(self):
        self._task = asyncio.get_running_loop().create_task(self._run())
        return self

    def __exit__(self, *exc):
        self._task.cancel()
