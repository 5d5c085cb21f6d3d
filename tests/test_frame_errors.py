"""Exception classes, map_api_err, with_details and data_err."""

import builtins

import pytest

DETAILS = ("status", "code", "retryable", "trace_id", "parameter", "retry_after")


@pytest.fixture(scope="module")
def ops(testing):
    return testing.OpsSync()


def raised(call):
    with pytest.raises(Exception) as info:
        call()
    return info.value


def test_hierarchy(native):
    base = native.TessivarError
    assert base.__bases__ == (Exception,)
    for name in ("ApiError", "AuthenticationError", "ValidationError", "RateLimitError", "NetworkError", "TimeoutError"):
        cls = getattr(native, name)
        assert cls.__bases__ == (base,)
        assert cls.__module__ == "tessivar"
        assert cls.__name__ == name
        assert cls.__doc__ is None
    assert base.__module__ == "tessivar"
    assert native.TimeoutError is not builtins.TimeoutError
    assert not issubclass(native.TimeoutError, builtins.TimeoutError)


# Each case: the core error built, the exact display text, the class that text selects.
CORE_CASES = [
    ("api", 429, "slow down", "API error: 429 - slow down", "RateLimitError"),
    ("api", 500, "order 74291 failed", "API error: 500 - order 74291 failed", "RateLimitError"),
    ("authentication", 0, "timeout", "Authentication failed: timeout", "AuthenticationError"),
    ("validation", 0, "Network", "Validation error: Network", "ValidationError"),
    ("timeout", 0, "", "Request timeout", "TimeoutError"),
    ("api", 502, "connection reset", "API error: 502 - connection reset", "NetworkError"),
    ("api", 404, "not found", "API error: 404 - not found", "ApiError"),
    ("api", 500, "rate limit hit", "API error: 500 - rate limit hit", "ApiError"),
    ("api", 500, "NETWORK down", "API error: 500 - NETWORK down", "ApiError"),
    ("api", 500, "read Timeout", "API error: 500 - read Timeout", "TimeoutError"),
    ("rate_limit", 0, "later", "Rate limit exceeded: later", "RateLimitError"),
    ("network", 0, "http://h/x", "Network error: error sending request for url (http://h/x)", "NetworkError"),
    ("serialization", 0, "trailing characters", "Serialization error: trailing characters at line 1 column 2", "ApiError"),
    ("url", 0, "", "URL error: relative URL without a base", "ApiError"),
]


@pytest.mark.parametrize("case,status,message,text,cls", CORE_CASES)
@pytest.mark.parametrize("through_data", [False, True])
def test_error_text_picks_the_class(native, ops, case, status, message, text, cls, through_data):
    e = raised(lambda: ops.fail_core(case, status, message, data=through_data))
    assert type(e) is getattr(native, cls)
    assert e.args == (text,)
    assert str(e) == text
    assert isinstance(e, native.TessivarError)
    assert not isinstance(e, builtins.TimeoutError)
    assert all(getattr(e, name) is None for name in DETAILS)


V2_CODES = [
    ("invalid_request", "ValidationError"),
    ("unauthorized", "ApiError"),
    ("not_found", "ApiError"),
    ("method_not_allowed", "ApiError"),
    ("request_timeout", "TimeoutError"),
    ("rate_limited", "RateLimitError"),
    ("dependency_unavailable", "ApiError"),
    ("internal", "ApiError"),
    ("unknown", "ApiError"),
    ("brand_new_code", "ApiError"),
]


@pytest.mark.parametrize("code,cls", V2_CODES)
def test_v2_code_picks_the_class(native, ops, code, cls):
    # The message names other classes' words: only the code decides.
    e = raised(lambda: ops.fail_v2(401, code, "Authentication Network timeout", "T-9", True))
    assert type(e) is getattr(native, cls)
    wire = code if code != "brand_new_code" else "unknown"
    assert str(e) == f"Data API 401 {wire}: Authentication Network timeout (trace_id T-9)"
    assert e.args == (str(e),)


def test_v2_details(native, ops):
    e = raised(lambda: ops.fail_v2(401, "unauthorized", "no key", "trace-1", True, parameter="key", retry_after_s=2.5))
    assert type(e) is native.ApiError
    assert (e.status, e.code, e.retryable, e.trace_id, e.parameter, e.retry_after) == (
        401, "unauthorized", True, "trace-1", "key", 2.5,
    )
    assert type(e.status) is int and type(e.retry_after) is float and type(e.retryable) is bool


def test_v2_details_without_retry_after_or_parameter(ops):
    e = raised(lambda: ops.fail_v2(429, "rate_limited", "slow", "t", False))
    assert (e.status, e.code, e.retryable, e.trace_id) == (429, "rate_limited", False, "t")
    assert e.parameter is None and e.retry_after is None


def test_pagination_error_is_the_base_class_itself(native, ops):
    e = raised(lambda: ops.fail_pagination("server returned the cursor it was sent: c1"))
    assert type(e) is native.TessivarError
    assert str(e) == "Pagination error: server returned the cursor it was sent: c1"
    assert all(getattr(e, name) is None for name in DETAILS)


def test_exceptions_take_detail_attributes_from_python_too(native):
    e = native.RateLimitError("x")
    e.status = 1
    assert e.status == 1 and e.args == ("x",)


@pytest.mark.parametrize("text", ["boom", "", "internal error: x", "line\nnext, é ✓"])
def test_a_fault_in_an_entry_raises_the_panic_class_with_its_text(native, testing, text):
    with pytest.raises(BaseException) as info:
        testing.fault(text)
    fault = info.value
    assert isinstance(fault, BaseException) and not isinstance(fault, Exception)
    assert type(fault).__bases__ == (BaseException,)
    assert str(fault) == text and fault.args == (text,)
    # The module goes on serving.
    assert testing.OpsSync().echo("id")["id"] == "id"


def test_a_fault_in_a_request_raises_the_same_class_in_both_forms(testing, panic, both_forms):
    ops = testing.Ops() if both_forms.awaitable else testing.OpsSync()
    with pytest.raises(panic) as info:
        both_forms.run(ops.throw_internal)
    assert str(info.value) == "boom"


def test_the_panic_class_is_made_once_and_named_nowhere(native, testing, panic):
    with pytest.raises(panic) as info:
        testing.fault("again")
    assert type(info.value) is panic
    assert (len(native.__all__), len(native.v2.__all__)) == (102, 27)
    named = list(vars(native).values()) + list(vars(native.v2).values())
    assert all(value is not panic for value in named)
