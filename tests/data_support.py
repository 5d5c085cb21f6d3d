"""Shared pieces of the Data API suites: realistic answers for every v1 record, and
a client of either form for a test body written once."""

from __future__ import annotations

from typing import Any, Callable

import pytest

import tessivar
from forms import Form

DETAILS = ("status", "code", "retryable", "trace_id", "parameter", "retry_after")

# One element of each answer, as the exchange spells it.
POSITION = {
    "proxyWallet": "0xw", "asset": "a1", "conditionId": "0xc", "size": 5, "avgPrice": 0.5,
    "initialValue": 2.5, "currentValue": 3.0, "cashPnl": 0.5, "percentPnl": 20.0,
    "totalBought": 5.0, "realizedPnl": 0.0, "percentRealizedPnl": 0.0, "curPrice": 0.6,
    "redeemable": False, "mergeable": True, "title": "Will it?", "slug": "will-it",
    "icon": None, "eventSlug": "ev", "outcome": "Yes", "outcomeIndex": 0,
    "oppositeOutcome": "No", "oppositeAsset": "a2", "endDate": "2025-12-31",
    "negativeRisk": False,
}
CLOSED_POSITION = {
    "proxyWallet": "0xw", "asset": "a1", "conditionId": "0xc", "avgPrice": 0.4,
    "totalBought": 10.0, "realizedPnl": 6.0, "curPrice": 1, "timestamp": 1700000000,
    "title": "Will it?", "slug": "will-it", "outcome": "Yes", "outcomeIndex": 1,
    "oppositeOutcome": "No", "oppositeAsset": "a2",
}
TRADE = {
    "proxyWallet": "0xw", "side": "SELL", "asset": "a1", "conditionId": "0xc", "size": 2,
    "price": 0.55, "timestamp": 1700000001, "title": "Will it?", "slug": "will-it",
    "outcome": "Yes", "outcomeIndex": 0, "name": "nm", "bio": "hi",
    "transactionHash": "0xt",
}
ACTIVITY = {
    "proxyWallet": "0xw", "timestamp": 1700000002, "conditionId": "0xc", "type": "REDEEM",
    "size": 3, "usdcSize": 3.0, "price": None, "side": "", "outcomeIndex": 1,
    "pseudonym": "ps",
}
USER_VALUE = {"user": "0xw", "value": 12.5}
USER_TRADED = {"user": "0xw", "traded": 42}
OPEN_INTEREST = {"market": "0xm", "value": 1500.25}
HOLDER = {
    "proxyWallet": "0xh", "bio": "b", "asset": "a1", "pseudonym": "p", "amount": 10,
    "displayUsernamePublic": True, "outcomeIndex": 0, "name": "n", "profileImage": "img",
}
MARKET_HOLDERS = {"token": "t1", "holders": [HOLDER]}
TRADER_RANKING = {
    "rank": "1", "proxyWallet": "0xw", "userName": "whale", "vol": 1000, "pnl": -5.5,
    "profileImage": "", "xUsername": "wh", "verifiedBadge": True,
}
BUILDER_RANKING = {
    "rank": "2", "builder": "b1", "volume": 99.5, "activeUsers": 7, "verified": True,
    "builderLogo": "logo",
}
BUILDER_VOLUME = {
    "dt": "2025-01-01T00:00:00Z", "builder": "b1", "builderLogo": None, "verified": False,
    "volume": 12, "activeUsers": 3, "rank": "4",
}
LIVE_VOLUME = {"total": 20, "markets": [{"market": "0xm", "value": 20}]}


class DataForm(Form):
    """A Data API client of one form; `call` runs a method to its result either way."""

    def __init__(self, name: str, url: str, **settings: Any):
        super().__init__(name)
        cls = tessivar.DataApi if self.awaitable else tessivar.DataApiSync
        self.client = cls(base_url=url, **settings)

    def call(self, method: Callable[[Any], Any]) -> Any:
        """`method(client)`, blocking, or awaited on a fresh event loop."""
        return self.run(lambda: method(self.client))


@pytest.fixture
def form(both_forms, fake_exchange) -> DataForm:
    """A client of each form, pointed at the fake exchange."""
    return DataForm(both_forms.name, fake_exchange.url)
