// Module entry: one static definition, one execution step.
#include <Python.h>

#include <optional>
#include <string>

#include "clients/clob/classes.hpp"
#include "clients/data/classes.hpp"
#include "clients/data_v2/classes.hpp"
#include "clients/data_v2/page.hpp"
#include "clients/data_v2/page_stream.hpp"
#include "clients/gamma/classes.hpp"
#include "frame/errors.hpp"
#include "frame/guard.hpp"
#include "frame/py_err.hpp"
#include "frame/ref.hpp"
#include "frame/registry.hpp"
#include "frame/text.hpp"
#include "types/clob/records.hpp"
#include "types/data/records.hpp"
#include "types/data_v2/records.hpp"
#include "types/gamma/records.hpp"
#ifdef TESSIVAR_TEST_MODULE
#include "testing/testing.hpp"
#endif

namespace tessivar_py {
namespace {

using frame::Ref;

// The submodule "v2": made, filled, then attached as the module's last name. It is
// an attribute only, never entered into sys.modules.
bool add_v2(PyObject* module) {
    // PyModule_NewObject takes its name as a str object, not a C string; this Ref holds only this
    // function's own reference to that str and releases it on return.
    Ref v2_name = Ref::steal(PyUnicode_FromString("v2"));
    // Out of memory here leaves a Python error set, and add_v2 returns false before any submodule
    // exists.
    if (!v2_name) return false;
    // A bare module object with no definition, slots or state; the Ref keeps this function's
    // reference until return, so every early false below drops a half-filled submodule without
    // attaching it.
    Ref v2 = Ref::steal(PyModule_NewObject(v2_name.get()));
    // From here on, each failure leaves the main module without a "v2" attribute while its other
    // classes stay registered.
    if (!v2) return false;
    namespace wallet = tessivar_data::v2::types::wallet;
    namespace feeds = tessivar_data::v2::types::feeds;
    namespace markets = tessivar_data::v2::types::markets;
    namespace boards = tessivar_data::v2::types::boards;
    namespace data_v2 = clients::data_v2;
    using frame::record_type;
    // The v2 record classes, the v2 route classes in awaitable and blocking form, the page class
    // and both page iterator classes, in this order. They go into the submodule, not the main
    // module, so Python reaches them as attributes of "v2".
    const bool filled = frame::add_classes(
        v2.get(), {
                      record_type<wallet::Approvals>,
                      record_type<wallet::Position>,
                      record_type<wallet::ComboPosition>,
                      record_type<wallet::UserPnlSeries>,
                      record_type<wallet::UserStats>,
                      record_type<wallet::UserVolume>,
                      record_type<wallet::PortfolioValue>,
                      record_type<feeds::Activity>,
                      record_type<feeds::ComboActivity>,
                      record_type<feeds::Trade>,
                      record_type<markets::MetaHolder>,
                      record_type<markets::LiveVolume>,
                      record_type<markets::OpenInterest>,
                      record_type<markets::PricePoint>,
                      record_type<markets::Resolution>,
                      record_type<boards::BiggestWinner>,
                      record_type<boards::BuilderStanding>,
                      record_type<boards::BuilderVolumePoint>,
                      record_type<boards::LeaderboardEntry>,
                      record_type<boards::LeaderboardUserEntry>,
                      record_type<tessivar_data::v2::types::service::ServiceStatus>,
                      record_type<tessivar_data::v2::envelope::Pagination>,
                      data_v2::route_classes.awaitable,
                      data_v2::route_classes.blocking,
                      data_v2::page_class,
                      data_v2::page_iterator_class,
                      data_v2::page_iterator_sync_class,
                  });
    // A failed registration stops before the name is read, so the submodule is never attached.
    if (!filled) return false;
    // Attached under the part of its name after the last ".".
    Ref name = Ref::steal(PyObject_GetAttrString(v2.get(), "__name__"));
    // The name is read back through the "__name__" attribute that PyModule_NewObject set from
    // v2_name; a missing attribute gives null with a Python error.
    if (!name) return false;
    // utf8_of fails only when the name cannot be encoded, with the Python error already set.
    std::optional<std::string> text = frame::utf8_of(name.get());
    // An empty optional means utf8_of left a Python error set, so returning false is enough.
    if (!text) return false;
    // With no "." in the name, rfind gives npos and npos + 1 wraps to 0, so the whole name is
    // kept: "v2" stays "v2". With a dotted name such as "pkg.v2", rfind gives 3 and substr(4)
    // yields "v2".
    const std::string attribute = text->substr(text->rfind('.') + 1);
    // The attribute string is a local std::string, so its c_str stays valid for the whole call.
    return frame::add(module, attribute.c_str(), v2.get());
}

// The module body: every class, in registration order; the first failure stops it.
bool fill(PyObject* module) {
    namespace errors = frame::errors;
    namespace clob = clients::clob;
    namespace data = clients::data;
    namespace gamma = clients::gamma;
    using frame::record_type;
    // The panic class first, unnamed: a fault later on must not depend on making it.
    if (frame::panic_exception.get() == nullptr) return false;
    // Classes are added in list order: the exception classes, then the record classes, then the
    // client classes, each client in awaitable and blocking form. The && chain evaluates left to
    // right and stops at the first false, so testing::attach (test builds only) and add_v2 run
    // only when every class before them was added. "v2" is therefore attached last.
    return frame::add_classes(module,
                              {
                                  errors::tessivar_error,
                                  errors::api_error,
                                  errors::authentication_error,
                                  errors::validation_error,
                                  errors::rate_limit_error,
                                  errors::network_error,
                                  errors::timeout_error,
                                  // Gamma record classes
                                  record_type<tessivar_gamma::types::Market>,
                                  record_type<tessivar_gamma::types::MarketToken>,
                                  record_type<tessivar_gamma::types::Event>,
                                  record_type<tessivar_gamma::types::SeriesInfo>,
                                  record_type<tessivar_gamma::types::SeriesData>,
                                  record_type<tessivar_gamma::types::Tag>,
                                  record_type<tessivar_gamma::types::RelatedTag>,
                                  record_type<tessivar_gamma::types::SportMetadata>,
                                  record_type<tessivar_gamma::types::Team>,
                                  record_type<tessivar_gamma::types::Comment>,
                                  record_type<tessivar_gamma::types::CommentProfile>,
                                  record_type<tessivar_gamma::types::CommentReaction>,
                                  record_type<tessivar_gamma::types::CommentPosition>,
                                  record_type<tessivar_gamma::types::CountResponse>,
                                  record_type<types::gamma::Cursor>,
                                  record_type<tessivar_gamma::api::search::SearchResponse>,
                                  record_type<tessivar_gamma::api::search::SearchProfile>,
                                  record_type<tessivar_gamma::api::user::UserResponse>,
                                  record_type<tessivar_gamma::api::user::UserInfo>,
                                  // Data API v1 record classes
                                  record_type<tessivar_data::types::Position>,
                                  record_type<tessivar_data::types::ClosedPosition>,
                                  record_type<tessivar_data::types::Trade>,
                                  record_type<tessivar_data::types::Activity>,
                                  record_type<tessivar_data::types::UserValue>,
                                  record_type<tessivar_data::types::OpenInterest>,
                                  record_type<tessivar_data::api::users::UserTraded>,
                                  record_type<tessivar_data::api::holders::MarketHolders>,
                                  record_type<tessivar_data::api::holders::Holder>,
                                  record_type<tessivar_data::api::leaderboard::TraderRanking>,
                                  record_type<tessivar_data::api::builders::BuilderRanking>,
                                  record_type<tessivar_data::api::builders::BuilderVolume>,
                                  record_type<tessivar_data::api::live_volume::LiveVolume>,
                                  record_type<tessivar_data::api::live_volume::MarketVolume>,
                                  record_type<types::data::HealthResponse>,
                                  // CLOB record classes
                                  record_type<tessivar_clob::api::markets::Market>,
                                  record_type<tessivar_clob::api::markets::MarketToken>,
                                  record_type<tessivar_clob::api::markets::ListMarketsResponse>,
                                  record_type<tessivar_clob::api::markets::OrderBook>,
                                  record_type<tessivar_clob::api::markets::OrderLevel>,
                                  record_type<tessivar_clob::api::markets::PriceResponse>,
                                  record_type<tessivar_clob::api::markets::MidpointResponse>,
                                  record_type<tessivar_clob::api::markets::PriceHistoryPoint>,
                                  record_type<tessivar_clob::api::markets::PricesHistoryResponse>,
                                  record_type<tessivar_clob::api::markets::NegRiskResponse>,
                                  record_type<tessivar_clob::api::markets::FeeRateResponse>,
                                  record_type<tessivar_clob::api::markets::TickSizeResponse>,
                                  record_type<tessivar_clob::api::markets::SpreadResponse>,
                                  record_type<tessivar_clob::api::markets::LastTradePriceResponse>,
                                  record_type<tessivar_clob::api::markets::CalculatePriceResponse>,
                                  record_type<tessivar_clob::api::health::ServerTimeResponse>,
                                  // Gamma client classes
                                  gamma::gamma.awaitable,
                                  gamma::gamma.blocking,
                                  gamma::markets.awaitable,
                                  gamma::events.awaitable,
                                  gamma::series.awaitable,
                                  gamma::tags.awaitable,
                                  gamma::comments.awaitable,
                                  gamma::sports.awaitable,
                                  gamma::search.awaitable,
                                  gamma::user.awaitable,
                                  gamma::health.awaitable,
                                  gamma::markets.blocking,
                                  gamma::events.blocking,
                                  gamma::series.blocking,
                                  gamma::tags.blocking,
                                  gamma::comments.blocking,
                                  gamma::sports.blocking,
                                  gamma::search.blocking,
                                  gamma::user.blocking,
                                  gamma::health.blocking,
                                  // Data API client classes
                                  data::client_classes.awaitable,
                                  data::client_classes.blocking,
                                  data::user_classes.awaitable,
                                  data::user_classes.blocking,
                                  data::trades_classes.awaitable,
                                  data::trades_classes.blocking,
                                  data::holders_classes.awaitable,
                                  data::holders_classes.blocking,
                                  data::open_interest_classes.awaitable,
                                  data::open_interest_classes.blocking,
                                  data::live_volume_classes.awaitable,
                                  data::live_volume_classes.blocking,
                                  data::leaderboard_classes.awaitable,
                                  data::leaderboard_classes.blocking,
                                  data::builders_classes.awaitable,
                                  data::builders_classes.blocking,
                                  data::health_classes.awaitable,
                                  data::health_classes.blocking,
                                  // CLOB client classes
                                  clob::client_classes.awaitable,
                                  clob::client_classes.blocking,
                                  clob::markets_classes.awaitable,
                                  clob::markets_classes.blocking,
                                  clob::health_classes.awaitable,
                                  clob::health_classes.blocking,
                              })
#ifdef TESSIVAR_TEST_MODULE
           && testing::attach(module)
#endif
           && add_v2(module);
}

// The module's only exec slot. It is given the module that the import system created, and returns
// 0 on success or -1 on failure. The body runs inside frame::guarded, and the slot returns
// guarded's result.
int exec_module(PyObject* module) {
    return frame::guarded([&]() -> int {
        // With no Py_mod_create slot the import system creates a plain module, but the check still
        // refuses any other object with TypeError before fill touches it.
        if (!PyModule_Check(module)) {
            PyErr_SetString(PyExc_TypeError, "expected a module");
            return -1;
        }
        // Maps fill's bool onto the 0 / -1 convention of an exec slot; a module that failed
        // partway keeps the names added before the failure.
        return fill(module) ? 0 : -1;
    });
}

// The table ends with a {0, nullptr} entry, which marks where the slot list stops. Only
// Py_mod_exec is given, so the interpreter creates the module itself and then runs exec_module on
// it.
PyModuleDef_Slot slots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(exec_module)},
    {0, nullptr},
};

// Module "_tessivar" with an empty docstring and m_size 0, so it has no per-module state. It has
// no method table and no traverse, clear or free functions. Every name it exports is added by
// exec_module.
PyModuleDef definition = {
    PyModuleDef_HEAD_INIT, "_tessivar", "", 0, nullptr, slots, nullptr, nullptr, nullptr,
};

}  // namespace
}  // namespace tessivar_py

// The import system looks for PyInit_ followed by the module name, so this name must match
// "_tessivar". PyModuleDef_Init returns the definition itself rather than a module, which selects
// multi-phase initialization: the interpreter creates the module afterwards and runs the exec slot
// on it.
PyMODINIT_FUNC PyInit__tessivar(void) {
    return PyModuleDef_Init(&tessivar_py::definition);
}
