"""Shared pieces of the Data API v2 suites: realistic answers and one way of running a
route, a step or a whole walk in either form."""

from __future__ import annotations

import asyncio
from typing import Any, Callable, List, Optional

PAGE_LIMIT = 2


def pagination(next_cursor: Optional[str], has_more: Optional[bool] = None, offset: int = 0) -> dict:
    return {"limit": PAGE_LIMIT, "offset": offset,
            "has_more": next_cursor is not None if has_more is None else has_more,
            "next_cursor": next_cursor}


def page(rows: List[dict], next_cursor: Optional[str] = None, **paging) -> dict:
    return {"data": rows, "pagination": pagination(next_cursor, **paging)}


# One row or answer of each kind, as the exchange spells it.
POSITION = {
    "archived": False, "avg_price": 0.5, "condition_id": "0xc", "current_price": 0.6,
    "current_size": 10, "current_value": 6, "end_date": "2026-01-01", "entry_cost_usdc": 5,
    "entry_fees_usdc": 0.1, "event_id": "e1", "event_slug": "ev", "icon": "i.png",
    "last_event_at": 1700000000, "mergeable": False, "name": "nm", "negative_risk": True,
    "opposite_outcome": "No", "opposite_token_id": "t2", "outcome": "Yes", "outcome_index": 0,
    "percent_pnl": 20.0, "percent_realized_pnl": 0.0, "profile_image": "p.png",
    "proxy_wallet": "0xw", "realized_pnl": 0.0, "redeemable": False, "slug": "will-it",
    "status": "OPEN", "title": "Will it?", "token_id": "t1", "total_cost_usdc": 5.1,
    "total_pnl": 0.9, "total_size": 10, "unrealized_pnl": 1.0, "verified": True,
}
COMBO_LEG = {
    "leg_condition_id": "0xl", "leg_current_price": 0.4, "leg_index": 0, "leg_outcome_index": 1,
    "leg_outcome_label": "No", "leg_position_id": "lp", "leg_status": "OPEN",
    "market": {
        "category": "sports", "end_date": "2026-02-01",
        "event": {"event_id": "e9", "event_image": "ei", "event_slug": "es", "event_title": "Et"},
        "icon_url": "iu", "image_url": "mu", "market_id": "m1", "outcome": "No", "slug": "ms",
        "subcategory": "nba", "tags": ["a"], "title": "Mt",
    },
}
COMBO_POSITION = {
    "combo_condition_id": "0xcc", "combo_position_id": "cp", "current_size": 3,
    "entry_avg_price_usdc": 0.2, "entry_cost_usdc": 0.6, "entry_fees_usdc": 0.01,
    "first_entry_at": "2025-01-01T00:00:00Z", "gross_entry_cost_usdc": 0.61, "legs": [COMBO_LEG],
    "legs_pending": 1, "legs_resolved": 0, "legs_total": 1, "outcome_index": 0,
    "outcome_label": "Yes", "proxy_wallet": "0xw", "realized_payout_usdc": 0,
    "redeemable": False, "status": "OPEN", "updated_at": "2025-01-02T00:00:00Z",
    "updated_at_micros": 1735776000000000,
}
ACTIVITY = {
    "bio": "", "condition_id": "0xc", "event_slug": "ev", "icon": "", "name": "nm",
    "outcome": "Yes", "outcome_index": 1, "price": 0.5, "profile_image": "",
    "profile_image_optimized": "", "proxy_wallet": "0xw", "pseudonym": "ps", "side": "BUY",
    "size": 4, "slug": "s", "timestamp": 1700000002, "title": "T", "token_id": "t1",
    "transaction_hash": "0xt", "type": "TRADE", "usdc_size": 2,
}
PNL_POINT = {"timestamp": 1700000000, "source_block": 5, "trade_count": 2,
             "realized_combo_pnl": 0, "realized_lp_pnl": 0, "realized_market_pnl": 1.5,
             "realized_pnl": 1.5, "volume": 10, "volume_usdc": 10, "fees": 0.25}
ANSWERS = {
    "/v2/value": {"proxy_wallet": "0xw", "value": 12},
    "/v2/user-pnl": {"proxy_wallet": "0xw", "interval": "1d", "fidelity": "1h",
                     "source_fidelity": "1h", "points": [PNL_POINT]},
    "/v2/user-stats": {"proxy_wallet": "0xw", "trades": 3, "views": 9, "biggest_win": 4},
    "/v2/user-volume": {"trade_count": 2, "volume": 7, "volume_usdc": 7.5},
    "/v2/approvals": {"address": "0xw", "chain_id": 137, "checked_at": "2025-01-01T00:00:00Z",
                      "contracts": [
                          {"id": "c1", "token": "USDC", "spender": "0xs", "standard": "erc20",
                           "feature": "trading", "approved": True, "amount": "max"},
                          {"id": "c2", "token": "USDC", "spender": "0xs", "standard": "erc20",
                           "feature": "trading", "approved": True, "amount": "12.50"},
                          {"id": "c3", "token": "CTF", "spender": "0xs", "standard": "erc1155",
                           "feature": "trading", "approved": False, "amount": "lots"}]},
    "/v2/status": {"computed_at": "2025-01-01T00:00:00Z", "age_seconds": 3,
                   "ingestion": {"chain_id": 137, "cursors": 2, "lagging": []},
                   "serving": {"mechanisms": [{"name": "api", "age_seconds": 1}]}},
}

# Rows and answers of the feed, board and market routes.
TRADE = {
    "bio": "Rates and weather.", "condition_id": "0x5f2c", "event_slug": "fed-june",
    "icon": "https://img.example.invalid/fed.png", "name": "brisk", "outcome": "Yes",
    "outcome_index": 0, "price": 0.535, "profile_image": "", "profile_image_optimized": "",
    "proxy_wallet": "0x3b5c", "pseudonym": "Brisk-Lantern", "side": "SELL", "size": 5,
    "slug": "fed-cut-june", "timestamp": 1749772800, "title": "Will the Fed cut in June?",
    "token_id": "7132", "transaction_hash": "0x8f1e",
}  # fmt: skip
COMBO_ACTIVITY = {
    "amount_usdc": 12, "block_number": 72519044, "combo_condition_id": "0xcc01",
    "combo_position_id": "cp_4411", "id": "evt_90013", "legs": [], "payout_usdc": None,
    "proxy_wallet": "0x3b5c", "timestamp": 1749772800, "transaction_hash": "0x8f1e",
    "type": "combo_opened",
}  # fmt: skip
LEADERBOARD_ENTRY = {
    "rank": 3, "user_id": "0x7c3d", "user_name": "harbor-owl", "x_username": "harborowl",
    "verified": True, "pnl": 1184220.5, "volume": 40213377, "profile_image": "",
    "badges": {"tiers": ["gold"]},
}  # fmt: skip
LEADERBOARD_USER = {
    "user_id": "0x2f1e", "user_name": "quiet-fox", "x_username": "", "verified": False,
    "pnl": -250.75, "volume": 9120.4, "rank_pnl": 48210, "rank_volume": None,
    "profile_image": "",
}  # fmt: skip
BUILDER_STANDING = {
    "rank": 4, "builder_code": "bld_51ac", "builder_name": "Relay Desk", "volume": 7,
    "active_users": 18, "verified": True, "profile_image": "",
}  # fmt: skip
BUILDER_VOLUME_POINT = {
    "date": "2025-06-02T00:00:00Z", "builder_code": "bld_51ac", "builder_name": "Relay Desk",
    "active_users": 312, "rank": 2, "volume": 88231.25, "verified": False, "profile_image": "",
}  # fmt: skip
BIGGEST_WINNER = {
    "win_rank": 1, "user_id": "0x91aa", "user_name": "tidewater", "condition_id": "0x5f2c",
    "event_id": -5, "event_slug": "finals", "event_title": "Finals", "position_id": "pos_7781",
    "kind": "single", "initial_value": 12000.5, "final_value": 10, "pnl": 87999.5,
    "resolved_at": 1749772800, "profile_image": "",
}  # fmt: skip
# A holder with only the members that are always there.
HOLDER = {
    "amount": 4200, "bio": "", "display_username_public": False, "name": "",
    "outcome_index": 1, "profile_image": "", "profile_image_optimized": "",
    "proxy_wallet": "0x9e8d", "pseudonym": "Quiet-Harbor", "token_id": "7132", "verified": False,
}  # fmt: skip
META_HOLDER = {"token_id": "7132", "holders": [HOLDER]}
PRICE_POINT = {"timestamp": 1749772800, "price": 0.535, "resolution_seconds": 3600}
OPEN_INTEREST = {"condition_id": "GLOBAL", "value": 412337781.42}
LIVE_VOLUME = {
    "taker_volume_total": 1532.5, "event_id": 90210,
    "conditions": [{"condition_id": "0x5f2c", "taker_volume": 1032.5}],
}  # fmt: skip
# A resolution with only its required members.
RESOLUTION = {
    "extended_review": False, "last_update_timestamp": "1750269851", "log_index": "214",
    "new_version_q": True, "status": "resolved", "transaction_hash": "0x8f1e",
    "was_disputed": True,
}  # fmt: skip


def envelope(data: Any) -> dict:
    """The answer of a route without paging."""
    return {"data": data}


class V2:
    """The route set of a Data API client of one form (the `form` fixture of
    data_support); runs a call, an iterator step or a whole walk either way."""

    def __init__(self, form):
        self.form = form
        self.routes = form.client.v2()

    @property
    def awaitable(self) -> bool:
        return self.form.awaitable

    @property
    def cls(self) -> str:
        return "DataV2" if self.awaitable else "DataV2Sync"

    def call(self, method: Callable[[Any], Any]) -> Any:
        """`method(routes)` to its result, awaited on a fresh loop in the awaitable form."""
        return self.form.run(lambda: method(self.routes))

    def step(self, iterator):
        """One step of an iterator: its page, or None at the end of the walk."""
        if not self.awaitable:
            return next(iterator, None)

        async def run():
            try:
                return await iterator.__anext__()
            except StopAsyncIteration:
                return None

        return asyncio.run(run())

    def walk(self, iterator) -> list:
        """Every page left in an iterator, in a for loop of its form."""
        if not self.awaitable:
            return list(iterator)

        async def run():
            return [p async for p in iterator]

        return asyncio.run(run())
