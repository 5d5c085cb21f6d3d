/*
 * Maps order-side text to OrderSide through a fixed table of accepted names.
 */
#include "clients/clob/order_side.hpp"

#include "frame/choice.hpp"

namespace tessivar_py::clients::clob {

using tessivar_clob::types::OrderSide;

tessivar_core::Result<OrderSide, frame::PyErrValue> parse_order_side(std::string_view text) {
    // The only two accepted names; a new side must be added here to be parsed.
    static constexpr frame::Choice<OrderSide> sides[] = {
        {"BUY", OrderSide::Buy},
        {"SELL", OrderSide::Sell},
    };
    return frame::parse_choice(text, sides);
}

}  // namespace tessivar_py::clients::clob
