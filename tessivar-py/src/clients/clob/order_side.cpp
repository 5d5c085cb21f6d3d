#include "clients/clob/order_side.hpp"

#include "frame/choice.hpp"

namespace tessivar_py::clients::clob {

using tessivar_clob::types::OrderSide;

tessivar_core::Result<OrderSide, frame::PyErrValue> parse_order_side(std::string_view text) {
    static constexpr frame::Choices<OrderSide, 2> sides{{"BUY", "SELL"},
                                                        {OrderSide::Buy, OrderSide::Sell}};
    return sides(text);
}

}  // namespace tessivar_py::clients::clob
