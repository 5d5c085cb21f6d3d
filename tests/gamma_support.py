"""Shared pieces of the Gamma suites: the smallest answers each record accepts, and
a client of either form for a test body written once."""

from __future__ import annotations

from typing import Any, Callable

import pytest

import tessivar
from forms import FORMS, Form  # noqa: F401 - FORMS for the suites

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


class GammaForm(Form):
    """A Gamma client of one form; `call` runs a method to its result either way."""

    def __init__(self, name: str, url: str, **settings: Any):
        super().__init__(name)
        cls = tessivar.Gamma if self.awaitable else tessivar.GammaSync
        self.client = cls(base_url=url, **settings)

    def call(self, method: Callable[[Any], Any]) -> Any:
        """`method(client)`, blocking, or awaited on a fresh event loop."""
        return self.run(lambda: method(self.client))


@pytest.fixture
def form(both_forms, fake_exchange) -> GammaForm:
    """A client of each form, pointed at the fake exchange."""
    return GammaForm(both_forms.name, fake_exchange.url)
