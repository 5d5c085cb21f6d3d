// Module entry: one static definition, one execution step.
#include <Python.h>

#include <optional>
#include <string>

#include "clients/clob/classes.hpp"
#include "clients/gamma/namespaces.hpp"
#include "frame/errors.hpp"
#include "frame/guard.hpp"
#include "frame/ref.hpp"
#include "frame/registry.hpp"
#include "frame/text.hpp"
#include "types/clob/records.hpp"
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
    Ref v2_name = Ref::steal(PyUnicode_FromString("v2"));
    if (!v2_name) return false;
    Ref v2 = Ref::steal(PyModule_NewObject(v2_name.get()));
    if (!v2) return false;
    const bool filled = frame::add_classes(
        v2.get(), {
                      // Data API v2 records, pagination, route classes, page and page iterators
                  });
    if (!filled) return false;
    // An empty submodule still has its own, empty, __all__.
    if (PyObject_HasAttrString(v2.get(), "__all__") == 0) {
        Ref all = Ref::steal(PyList_New(0));
        if (!all || PyObject_SetAttrString(v2.get(), "__all__", all.get()) < 0) return false;
    }
    // Attached under the part of its name after the last ".".
    Ref name = Ref::steal(PyObject_GetAttrString(v2.get(), "__name__"));
    if (!name) return false;
    std::optional<std::string> text = frame::utf8_of(name.get());
    if (!text) return false;
    const std::string attribute = text->substr(text->rfind('.') + 1);
    return frame::add(module, attribute.c_str(), v2.get());
}

// The module body: every class, in registration order; the first failure stops it.
bool fill(PyObject* module) {
    namespace errors = frame::errors;
    namespace clob_types = types::clob;
    namespace clob = clients::clob;
    namespace gamma = clients::gamma;
    namespace gamma_types = types::gamma;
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
                                  gamma_types::market,
                                  gamma_types::market_token,
                                  gamma_types::event,
                                  gamma_types::series_info,
                                  gamma_types::series_data,
                                  gamma_types::tag,
                                  gamma_types::related_tag,
                                  gamma_types::sport_metadata,
                                  gamma_types::team,
                                  gamma_types::comment,
                                  gamma_types::comment_profile,
                                  gamma_types::comment_reaction,
                                  gamma_types::comment_position,
                                  gamma_types::count_response,
                                  gamma_types::cursor,
                                  gamma_types::search_response,
                                  gamma_types::search_profile,
                                  gamma_types::user_response,
                                  gamma_types::user_info,
                                  // Data API v1 record classes
                                  // CLOB record classes
                                  clob_types::clob_market,
                                  clob_types::clob_market_token,
                                  clob_types::list_markets_response,
                                  clob_types::order_book,
                                  clob_types::order_level,
                                  clob_types::price_response,
                                  clob_types::midpoint_response,
                                  clob_types::price_history_point,
                                  clob_types::prices_history_response,
                                  clob_types::neg_risk_response,
                                  clob_types::fee_rate_response,
                                  clob_types::tick_size_response,
                                  clob_types::spread_response,
                                  clob_types::last_trade_price_response,
                                  clob_types::calculate_price_response,
                                  clob_types::server_time_response,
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

int exec_module(PyObject* module) {
    return frame::guarded([&]() -> int {
        if (!PyModule_Check(module)) {
            PyErr_SetString(PyExc_TypeError, "expected a module");
            return -1;
        }
        return fill(module) ? 0 : -1;
    });
}

PyModuleDef_Slot slots[] = {
    {Py_mod_exec, reinterpret_cast<void*>(exec_module)},
    {0, nullptr},
};

PyModuleDef definition = {
    PyModuleDef_HEAD_INIT, "_tessivar", "", 0, nullptr, slots, nullptr, nullptr, nullptr,
};

}  // namespace
}  // namespace tessivar_py

PyMODINIT_FUNC PyInit__tessivar(void) {
    return PyModuleDef_Init(&tessivar_py::definition);
}
