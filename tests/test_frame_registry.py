"""Module entry and registration: names, order, the v2 submodule, class identity."""

import importlib
import subprocess
import sys

EXCEPTIONS = [
    "TessivarError",
    "ApiError",
    "AuthenticationError",
    "ValidationError",
    "RateLimitError",
    "NetworkError",
    "TimeoutError",
]

# Every name the module registers, in the order it registers them.
MODULE_NAMES = EXCEPTIONS + [
    # Gamma records
    "Market", "MarketToken", "Event", "SeriesInfo", "SeriesData", "Tag", "RelatedTag",
    "SportMetadata", "Team", "Comment", "CommentProfile", "CommentReaction", "CommentPosition",
    "CountResponse", "Cursor", "SearchResponse", "SearchProfile", "UserResponse", "UserInfo",
    # Data API v1 records
    "Position", "ClosedPosition", "Trade", "Activity", "UserValue", "OpenInterest", "UserTraded",
    "MarketHolders", "Holder", "TraderRanking", "BuilderRanking", "BuilderVolume", "LiveVolume",
    "MarketVolume", "HealthResponse",
    # CLOB records
    "ClobMarket", "ClobMarketToken", "ListMarketsResponse", "OrderBook", "OrderLevel",
    "PriceResponse", "MidpointResponse", "PriceHistoryPoint", "PricesHistoryResponse",
    "NegRiskResponse", "FeeRateResponse", "TickSizeResponse", "SpreadResponse",
    "LastTradePriceResponse", "CalculatePriceResponse", "ServerTimeResponse",
    # Gamma clients
    "Gamma", "GammaSync", "GammaMarkets", "GammaEvents", "GammaSeries", "GammaTags",
    "GammaComments", "GammaSports", "GammaSearch", "GammaUser", "GammaHealth",
    "GammaMarketsSync", "GammaEventsSync", "GammaSeriesSync", "GammaTagsSync",
    "GammaCommentsSync", "GammaSportsSync", "GammaSearchSync", "GammaUserSync", "GammaHealthSync",
    # Data API clients
    "DataApi", "DataApiSync", "DataApiUser", "DataApiUserSync", "DataApiTrades",
    "DataApiTradesSync", "DataApiHolders", "DataApiHoldersSync", "DataApiOpenInterest",
    "DataApiOpenInterestSync", "DataApiLiveVolume", "DataApiLiveVolumeSync", "DataApiLeaderboard",
    "DataApiLeaderboardSync", "DataApiBuilders", "DataApiBuildersSync", "DataApiHealth",
    "DataApiHealthSync",
    # CLOB clients
    "ClobClient", "ClobClientSync", "ClobMarkets", "ClobMarketsSync", "ClobHealth",
    "ClobHealthSync",
    "v2",
]  # fmt: skip

V2_NAMES = [
    # records
    "Approvals", "Position", "ComboPosition", "UserPnlSeries", "UserStats", "UserVolume",
    "PortfolioValue", "Activity", "ComboActivity", "Trade", "MetaHolder", "LiveVolume",
    "OpenInterest", "PricePoint", "Resolution", "BiggestWinner", "BuilderStanding",
    "BuilderVolumePoint", "LeaderboardEntry", "LeaderboardUserEntry", "ServiceStatus",
    "Pagination",
    # routes, pages and their walks
    "DataV2", "DataV2Sync", "Page", "PageIterator", "PageIteratorSync",
]  # fmt: skip


def test_the_module_and_v2_register_every_class_in_order(native):
    assert native.__all__ == MODULE_NAMES
    assert native.v2.__all__ == V2_NAMES
    # The names the two share are distinct classes.
    for name in ("Position", "Activity", "Trade", "LiveVolume", "OpenInterest"):
        assert getattr(native, name) is not getattr(native.v2, name)
    classes = {n: getattr(native, n) for n in MODULE_NAMES[len(EXCEPTIONS) : -1]}
    classes.update({"v2." + n: getattr(native.v2, n) for n in V2_NAMES})
    assert len(set(classes.values())) == 94 + 27
    for name, cls in classes.items():
        assert (cls.__module__, cls.__name__) == ("builtins", name.split(".")[-1])


def test_all_starts_with_the_exceptions_and_ends_with_v2(native):
    names = native.__all__
    assert names[: len(EXCEPTIONS)] == EXCEPTIONS
    assert names[-1] == "v2"
    assert len(names) == len(set(names))


def test_attributes_follow_all_in_order(native):
    registered = [k for k in vars(native) if k in set(native.__all__)]
    assert registered == native.__all__
    for name in native.__all__:
        assert getattr(native, name) is not None


def test_v2_is_an_attribute_only(native):
    v2 = native.v2
    assert type(v2) is type(native)
    assert v2.__name__ == "v2"
    assert isinstance(v2.__all__, list)
    assert all(hasattr(v2, name) for name in v2.__all__)
    assert "v2" not in sys.modules and "tessivar.v2" not in sys.modules
    assert not any(m is v2 for m in sys.modules.values())


def test_module_definition(native):
    assert native.__doc__ == ""
    assert not any(callable(v) and not isinstance(v, type) for k, v in vars(native).items() if not k.startswith("__"))


def test_package_reexports_every_name(native):
    import tessivar

    assert tessivar.__all__ == native.__all__
    for name in native.__all__:
        assert getattr(tessivar, name) is getattr(native, name)


def test_testing_submodule_is_not_registered(native, testing):
    assert "_testing" not in native.__all__
    assert testing.__name__ == "_testing"


def test_reimport_receives_the_same_class_objects():
    code = (
        "import sys, importlib\n"
        "import tessivar._tessivar as first\n"
        "del sys.modules['tessivar._tessivar']\n"
        "second = importlib.import_module('tessivar._tessivar')\n"
        "assert second is not first\n"
        "assert second.__all__ == first.__all__\n"
        "assert all(getattr(first, n) is getattr(second, n) for n in first.__all__ if n != 'v2')\n"
        "assert second.v2 is not first.v2\n"
        "if hasattr(first, '_testing'):\n"
        "    assert first._testing.Ops is second._testing.Ops\n"
        "    assert first._testing.Sample is second._testing.Sample\n"
        "print('ok')\n"
    )
    out = subprocess.run([sys.executable, "-c", code], capture_output=True, text=True)
    assert out.returncode == 0, out.stderr
    assert out.stdout.strip() == "ok"


def test_binding_classes_live_in_builtins_and_refuse_calls(testing):
    for cls in (testing.Sample, testing.Child, testing.ChildSync):
        assert cls.__module__ == "builtins"
        try:
            cls()
        except TypeError as e:
            assert str(e) == f"cannot create 'builtins.{cls.__name__}' instances"
        else:
            raise AssertionError(f"{cls.__name__}() was accepted")


def test_constructible_pair_has_its_text_signature(testing):
    assert testing.Ops.__text_signature__ == "()"
    assert testing.OpsSync.__text_signature__ == "()"
    assert type(testing.Ops()).__name__ == "Ops"
    assert type(testing.OpsSync()).__name__ == "OpsSync"
