"""A route row's generated body: forwarding in parameter order, the checks of the call
and of the task, and the delivery of a failed send."""

import asyncio

import pytest

import tessivar


@pytest.fixture
def ops(both_forms, testing):
    return getattr(testing, "Ops" + both_forms.suffix())()


def test_given_arguments_go_out_in_parameter_order(both_forms, ops):
    pairs = both_forms.run(lambda: ops.route("x", later="ASC", fail=None, direction="DESC", first=2))
    assert pairs == [["id", "x"], ["first", "2"], ["direction", "DESC"], ["later", "ASC"]]
    assert both_forms.run(lambda: ops.route("y")) == [["id", "y"]]


@pytest.mark.parametrize(
    "kwargs,cls,text",
    [
        ({"direction": "asc"}, ValueError, "bad direction 'asc'"),
        # The checks run in parameter order, whatever the caller's order.
        ({"order": "o", "direction": "d"}, ValueError, "bad direction 'd'"),
        # Every argument is converted before any check runs.
        ({"direction": "d", "fail": 1}, TypeError, "argument 'fail': 'int' object is not an instance of 'bool'"),
        # A refusal of the call comes before one of the task.
        ({"later": "l", "order": "o"}, ValueError, "bad order 'o'"),
    ],
)
def test_checks_of_the_call_raise_from_the_call_itself(testing, ops, kwargs, cls, text):
    sends = testing.route_sends()
    # No event loop runs here: the awaitable form fails before it looks for one.
    with pytest.raises(cls) as info:
        ops.route("x", **kwargs)
    assert str(info.value) == text
    assert testing.route_sends() == sends


def test_a_check_of_the_task_raises_when_the_request_runs(testing, both_forms, ops):
    sends = testing.route_sends()
    if both_forms.blocking:
        with pytest.raises(ValueError, match="^bad later 'l'$"):
            ops.route("x", later="l")
    else:

        async def main():
            awaitable = ops.route("x", later="l")
            with pytest.raises(ValueError, match="^bad later 'l'$"):
                await awaitable

        asyncio.run(main())
    assert testing.route_sends() == sends


def test_a_failed_send_becomes_its_exception(testing, both_forms, ops):
    sends = testing.route_sends()
    with pytest.raises(tessivar.ValidationError) as info:
        both_forms.run(lambda: ops.route("x", fail=True))
    assert str(info.value) == "Validation error: no"
    assert info.value.status is None
    assert testing.route_sends() == sends + 1


def test_the_signature_is_the_rows(ops):
    assert ops.route.__text_signature__ == "($self, id, *, first=None, direction=None, order=None, later=None, fail=None)"
