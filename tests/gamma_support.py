"""Shared pieces of the Gamma suites: the smallest answers each record accepts, and
one test body for the awaitable and the blocking client."""

from __future__ import annotations

import asyncio
from typing import Any, Callable

import pytest

import tessivar

FORMS = ("awaitable", "blocking")

# The members each record requires; everything else may be missing.
MARKET = {"id": "1", "conditionId": "0xc", "question": "Will it?", "marketMakerAddress": "0xm"}
EVENT = {"id": "10"}
SERIES = {"id": "5", "slug": "s", "title": "S", "active": True, "closed": False, "archived": False}
TAG = {"id": "3", "slug": "t", "label": "T"}
RELATED_TAG = {"id": "7"}
COUNT = {"count": 5}
COMMENT = {"id": "c1"}
PROFILE = {"takerTier": 1, "takerTierName": "bronze", "weightedVolume": 1200}
SPORT = {"id": 1, "sport": "nba"}
TEAM = {"id": 9}


class Form:
    """A Gamma client of one form; `call` runs a method to its result either way."""

    def __init__(self, name: str, url: str, **settings: Any):
        self.name = name
        cls = tessivar.Gamma if name == "awaitable" else tessivar.GammaSync
        self.client = cls(base_url=url, **settings)

    @property
    def awaitable(self) -> bool:
        return self.name == "awaitable"

    def call(self, method: Callable[[Any], Any]) -> Any:
        """`method(client)`, blocking, or awaited on a fresh event loop."""
        if not self.awaitable:
            return method(self.client)

        async def run():
            return await method(self.client)

        return asyncio.run(run())

    def suffix(self) -> str:
        return "" if self.awaitable else "Sync"


@pytest.fixture(params=FORMS)
def form(request, fake_exchange) -> Form:
    """A client of each form, pointed at the fake exchange."""
    return Form(request.param, fake_exchange.url)
