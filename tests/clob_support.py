"""Shared pieces of the CLOB suites: the fixed loopback port of the test build and a
client class of either form whose namespace methods a test body calls once."""

from __future__ import annotations

import pytest

from forms import Form

# The CLOB host of the test build: the clients take no base URL.
CLOB_PORT = 47312

DETAILS = ("status", "code", "retryable", "trace_id", "parameter", "retry_after")

MARKET = {"condition_id": "c1", "tokens": [], "active": True, "closed": False, "archived": False}


class ClobForm(Form):
    """A CLOB client class of one form; `call(namespace, name, *args)` gives the
    method's result, awaiting it for the awaitable form."""

    def __init__(self, name: str, native):
        super().__init__(name)
        self.client_class = native.ClobClientSync if self.blocking else native.ClobClient

    def client(self):
        return self.client_class()

    def call(self, namespace, name, *args, **kwargs):
        method = getattr(namespace, name)
        return self.run(lambda: method(*args, **kwargs))


@pytest.fixture
def form(both_forms, native) -> ClobForm:
    return ClobForm(both_forms.name, native)


@pytest.fixture
def exchange(fake_exchange_on):
    return fake_exchange_on(CLOB_PORT)


def raised(call):
    with pytest.raises(BaseException) as info:
        call()
    return info.value
