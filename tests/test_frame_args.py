"""Argument binding and conversion: the exact TypeError texts and the argument kinds."""

import asyncio

import pytest

from sequences import LIST_ARGUMENTS, Indexed


@pytest.fixture(scope="module", params=["Ops", "OpsSync"])
def form(request, testing):
    """Both forms bind identically; only the class name in the texts differs."""
    return getattr(testing, request.param)()


def error_of(call):
    with pytest.raises(Exception) as info:
        call()
    return info.value


def name_of(obj):
    return type(obj).__name__


def test_binding_texts(form):
    n = name_of(form)
    cases = [
        (lambda: form.fail_core("api", 1), f"{n}.fail_core() missing 1 required positional argument: 'message'"),
        (lambda: form.fail_core("api"), f"{n}.fail_core() missing 2 required positional arguments: 'status' and 'message'"),
        (lambda: form.fail_core(), f"{n}.fail_core() missing 3 required positional arguments: 'case', 'status', and 'message'"),
        (lambda: form.sleep(1, 2), f"{n}.sleep() takes 1 positional arguments but 2 were given"),
        (lambda: form.echo("a", "b"), f"{n}.echo() takes 1 positional arguments but 2 were given"),
        (lambda: form.sleep(ms=1, seconds=2), f"{n}.sleep() got an unexpected keyword argument 'seconds'"),
        (lambda: form.echo("a", id="b"), f"{n}.echo() got multiple values for argument 'id'"),
        (lambda: form.echo(None), f"argument 'id': 'None' is not an instance of 'str'"),
        (lambda: form.echo(5), f"argument 'id': 'int' object is not an instance of 'str'"),
        (lambda: form.echo("a", flag=1), f"argument 'flag': 'int' object is not an instance of 'bool'"),
        (lambda: form.echo("a", texts="abc"), "argument 'texts': Can't extract `str` to `Vec`"),
        (lambda: form.echo("a", texts=5), "argument 'texts': 'int' object is not an instance of 'Sequence'"),
        (lambda: form.echo("a", texts={"a"}), "argument 'texts': 'set' object is not an instance of 'Sequence'"),
        (lambda: form.echo("a", texts=["a", 1]), "argument 'texts': 'int' object is not an instance of 'str'"),
        (lambda: form.echo("a", ints=["1"]), "argument 'ints': 'str' object cannot be interpreted as an integer"),
        (lambda: form.echo("a", i64=1.5), "argument 'i64': 'float' object cannot be interpreted as an integer"),
        (lambda: form.echo("a", f64="x"), "argument 'f64': must be real number, not str"),
    ]
    for call, text in cases:
        e = error_of(call)
        assert type(e) is TypeError, text
        assert str(e) == text


def test_conversion_error_keeps_its_cause(form):
    e = error_of(lambda: form.echo("a", u32="5"))
    assert str(e) == "argument 'u32': 'str' object cannot be interpreted as an integer"
    assert type(e.__cause__) is TypeError
    assert str(e.__cause__) == "'str' object cannot be interpreted as an integer"


@pytest.mark.parametrize(
    "kwargs,cls,text",
    [
        ({"u32": -1}, OverflowError, "out of range integral type conversion attempted"),
        ({"u32": 2**32}, OverflowError, "out of range integral type conversion attempted"),
        ({"i32": 2**31}, OverflowError, "out of range integral type conversion attempted"),
        ({"i32": -(2**31) - 1}, OverflowError, "out of range integral type conversion attempted"),
        ({"u32": 2**64}, OverflowError, None),  # the interpreter's own text
        ({"i64": 2**63}, OverflowError, None),
        ({"u64": -1}, OverflowError, None),
        ({"u64": 2**64}, OverflowError, None),
        ({"text": "\ud800"}, UnicodeEncodeError, None),
    ],
)
def test_range_and_encoding_errors_are_raised_unnamed(form, kwargs, cls, text):
    e = error_of(lambda: form.echo("a", **kwargs))
    assert type(e) is cls
    assert "argument '" not in str(e)
    if text is not None:
        assert str(e) == text


def test_method_without_parameters_refuses_arguments(form):
    e = error_of(lambda: form.throw_internal(1))
    assert type(e) is TypeError and "takes no arguments" in str(e)


def test_constructor_binding(testing):
    e = error_of(lambda: testing.Ops(1))
    assert str(e) == "Ops.__new__() takes 0 positional arguments but 1 was given"
    e = error_of(lambda: testing.OpsSync(timeout=1))
    assert str(e) == "OpsSync.__new__() got an unexpected keyword argument 'timeout'"


def test_accepted_values(testing):
    class Index:
        def __index__(self):
            return 7

    echo = testing.OpsSync().echo
    got = echo(
        "id",
        text="é",
        u32=True,  # a bool is an int
        i32=-5,
        i64=Index(),
        u64=2**64 - 1,
        f64=3,
        flag=False,
        texts=("a", "b"),  # any sequence but a str
        ints=range(3),
    )
    assert got == {
        "id": "id", "text": "é", "u32": 1, "i32": -5, "i64": 7, "u64": 2**64 - 1,
        "f64": 3.0, "flag": False, "texts": ["a", "b"], "ints": [0, 1, 2],
    }
    assert type(got["f64"]) is float


@pytest.mark.parametrize("value,expected", LIST_ARGUMENTS)
def test_list_arguments(testing, both_forms, value, expected):
    ops = testing.Ops() if both_forms.awaitable else testing.OpsSync()
    call = lambda: both_forms.run(lambda: ops.echo("id", texts=value))  # noqa: E731
    if isinstance(expected, str):
        e = error_of(call)
        assert type(e) is TypeError and str(e) == f"argument 'texts': {expected}"
    else:
        assert call()["texts"] == expected


def test_list_arguments_take_numpy_arrays(testing, both_forms):
    np = pytest.importorskip("numpy")
    ops = testing.Ops() if both_forms.awaitable else testing.OpsSync()
    got = both_forms.run(lambda: ops.echo("id", texts=np.array(["a", "b"]), ints=np.arange(3)))
    assert (got["texts"], got["ints"]) == (["a", "b"], [0, 1, 2])


def test_list_elements_are_converted_in_order(testing):
    # A sequence by indexing alone is read element by element: the first wrong one raises.
    e = error_of(lambda: testing.OpsSync().echo("id", ints=Indexed(1, "2", 3.5)))
    assert str(e) == "argument 'ints': 'str' object cannot be interpreted as an integer"


def test_none_for_a_keyword_is_absent(testing):
    got = testing.OpsSync().echo("id", text=None, u32=None, flag=None, texts=None)
    assert got["text"] is None and got["u32"] is None and got["flag"] is None and got["texts"] is None
    assert testing.OpsSync().echo("id", texts=[], u32=0, flag=False, text="") == {
        "id": "id", "text": "", "u32": 0, "i32": None, "i64": None, "u64": None,
        "f64": None, "flag": False, "texts": [], "ints": None,
    }


def test_text_signatures(testing):
    for cls in (testing.Ops, testing.OpsSync):
        assert cls.echo.__text_signature__ == (
            "($self, id, *, text=None, u32=None, i32=None, i64=None, u64=None, f64=None, "
            "flag=None, texts=None, ints=None)"
        )
        assert cls.sleep.__text_signature__ == "($self, ms)"
        assert cls.throw_internal.__text_signature__ == "($self)"
        assert cls.child.__text_signature__ == "($self)"


def test_argument_errors_come_before_the_loop_lookup(testing):
    ops = testing.Ops()
    with pytest.raises(OverflowError):
        ops.sleep(-1)
    with pytest.raises(TypeError):
        ops.sleep("1")
    with pytest.raises(RuntimeError, match="no running event loop"):
        ops.sleep(1)
