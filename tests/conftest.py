import pytest

from fake_exchange import FakeExchange
from forms import FORMS, Form


@pytest.fixture(scope="session")
def native():
    """The extension module under test."""
    from tessivar import _tessivar

    return _tessivar


@pytest.fixture(scope="session")
def testing(native):
    """The private native operations of a test build."""
    if not hasattr(native, "_testing"):
        pytest.skip("the extension was built without TESSIVAR_TEST_MODULE")
    return native._testing


@pytest.fixture(scope="session")
def panic(testing):
    """The class of internal faults: the module does not name it, so it is reached
    through the exception that a fault raises."""
    try:
        testing.fault("")
    except BaseException as fault:  # noqa: B036 - the class derives from BaseException alone
        return type(fault)
    pytest.fail("a fault raised nothing")


@pytest.fixture(params=FORMS)
def both_forms(request) -> Form:
    """Runs the test once in each form; `both_forms.run(lambda: …)` gives a call's result
    either way. The suites' own `form` fixtures build their clients on it."""
    return Form(request.param)


@pytest.fixture
def fake_exchange():
    """A fake exchange on an ephemeral port, closed after the test."""
    with FakeExchange() as exchange:
        yield exchange


@pytest.fixture
def fake_exchange_on():
    """Starts fake exchanges on fixed ports (``fake_exchange_on(47311)``), closed after the test."""
    started = []

    def start(port: int) -> FakeExchange:
        exchange = FakeExchange(port)
        started.append(exchange)
        return exchange

    yield start
    for exchange in started:
        exchange.close()
