"""Typed, rate-limited, retrying clients for the exchange's public HTTP APIs."""

from . import _tessivar
from ._tessivar import *  # noqa: F401,F403

__all__ = list(getattr(_tessivar, "__all__", []))
