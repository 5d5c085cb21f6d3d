import pytest


@pytest.fixture(scope="session")
def native():
    """The extension module under test."""
    from tessivar import _tessivar

    return _tessivar
