"""Shared pieces of the CLOB suites: the fixed loopback port of the test build and a
way to call a namespace method in either form and get its result or exception."""

from __future__ import annotations

import asyncio

import pytest

# The CLOB host of the test build: the clients take no base URL.
CLOB_PORT = 47312

DETAILS = ("status", "code", "retryable", "trace_id", "parameter", "retry_after")

MARKET = {"condition_id": "c1", "tokens": [], "active": True, "closed": False, "archived": False}


class Form:
    """One of the two forms: `call(namespace, name, *args)` gives the method's result,
    awaiting it for the awaitable form."""

    def __init__(self, native, blocking: bool):
        self.blocking = blocking
        self.client_class = native.ClobClientSync if blocking else native.ClobClient

    def client(self):
        return self.client_class()

    def call(self, namespace, name, *args, **kwargs):
        method = getattr(namespace, name)
        if self.blocking:
            return method(*args, **kwargs)

        async def awaited():
            return await method(*args, **kwargs)

        return asyncio.run(awaited())

    def __repr__(self) -> str:
        return "sync" if self.blocking else "async"


@pytest.fixture(params=[False, True], ids=["async", "sync"])
def form(request, native):
    return Form(native, request.param)


@pytest.fixture
def exchange(fake_exchange_on):
    return fake_exchange_on(CLOB_PORT)


def raised(call):
    with pytest.raises(BaseException) as info:
        call()
    return info.value
