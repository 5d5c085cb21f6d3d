#pragma once
#include <string>

#include "tessivar_core/json/record.hpp"

namespace tessivar_data::types {

// The open interest of one market.
struct OpenInterest {
    std::string market;
    double value = 0.0;
};

}  // namespace tessivar_data::types

namespace tessivar_core::json {
template <>
inline constexpr auto record_fields<tessivar_data::types::OpenInterest> = [] {
    using R = tessivar_data::types::OpenInterest;
    return fields("OpenInterest", field("market", &R::market), field("value", &R::value));
}();
}  // namespace tessivar_core::json
