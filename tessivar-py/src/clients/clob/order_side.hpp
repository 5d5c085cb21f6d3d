#pragma once
#include <string_view>

#include "frame/py_err.hpp"
#include "tessivar_clob/types/order_side.hpp"
#include "tessivar_core/result.hpp"

namespace tessivar_py::clients::clob {

// The side of an order from Python text: "BUY" or "SELL" once upper-cased, in any
// letter case; otherwise ValueError "invalid value '{text}', expected one of: BUY,
// SELL" with the text as given. Touches no Python object, so it runs without the lock.
tessivar_core::Result<tessivar_clob::types::OrderSide, frame::PyErrValue> parse_order_side(
    std::string_view text);

}  // namespace tessivar_py::clients::clob
