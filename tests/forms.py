"""The two forms every client class exists in, the awaitable class and its blocking
`Sync` twin, and one way to run a test body in either (the `both_forms` fixture)."""

from __future__ import annotations

import asyncio
from typing import Any, Awaitable, Callable, Union

FORMS = ("awaitable", "blocking")


class Form:
    """One of the two forms; `run` gives the result of a call made in it."""

    def __init__(self, name: str):
        assert name in FORMS, name
        self.name = name

    @property
    def awaitable(self) -> bool:
        return self.name == "awaitable"

    @property
    def blocking(self) -> bool:
        return not self.awaitable

    def suffix(self) -> str:
        """What the class names of this form end with."""
        return "" if self.awaitable else "Sync"

    def run(self, make_call: Callable[[], Union[Any, Awaitable[Any]]]) -> Any:
        """The result of `make_call()`: as it stands in the blocking form; in the
        awaitable form the call is made inside a fresh running event loop and awaited."""
        if self.blocking:
            return make_call()

        async def awaited():
            return await make_call()

        return asyncio.run(awaited())

    def __repr__(self) -> str:
        return self.name
