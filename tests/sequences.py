"""List arguments: a list parameter takes whatever the interpreter counts as a
sequence, and refuses a bare str, a dict and a set. One table, run by the frame suite
and by one list route of each API."""

from __future__ import annotations

from typing import Any, Callable, List

import pytest


class Indexed:
    """A sequence by indexing alone: no `__iter__`, not registered as a Sequence."""

    def __init__(self, *items: Any):
        self.items = items

    def __len__(self) -> int:
        return len(self.items)

    def __getitem__(self, index: int) -> Any:
        return self.items[index]  # IndexError past the end ends the iteration


# (value, the texts taken, or the refusal's text after "argument '{name}': ")
LIST_ARGUMENTS = [
    pytest.param(["a", "b"], ["a", "b"], id="list"),
    pytest.param(("a", "b"), ["a", "b"], id="tuple"),
    pytest.param(Indexed("a", "b"), ["a", "b"], id="getitem-class"),
    pytest.param("ab", "Can't extract `str` to `Vec`", id="str"),
    pytest.param({"a": 1}, "'dict' object is not an instance of 'Sequence'", id="dict"),
    pytest.param({"a"}, "'set' object is not an instance of 'Sequence'", id="set"),
]


def check_list_argument(call: Callable[[Any], Any], value, expected, name: str, exchange,
                        query_of: Callable[[List[str]], list]) -> None:
    """Runs `call(value)`. A taken value sends one request whose query is
    `query_of(texts)`; a refused one raises the TypeError of its row and sends nothing."""
    if isinstance(expected, str):
        with pytest.raises(TypeError) as info:
            call(value)
        assert str(info.value) == f"argument '{name}': {expected}"
        assert exchange.requests == []
        return
    call(value)
    [request] = exchange.requests
    assert request.query == query_of(expected)


def repeated(key: str) -> Callable[[List[str]], list]:
    """The query of a list sent one pair per element."""
    return lambda texts: [(key, t) for t in texts]


def joined(key: str, *before) -> Callable[[List[str]], list]:
    """The query of a list sent as one pair, its texts joined by ",", after `before`."""
    return lambda texts: list(before) + [(key, ",".join(texts))]
