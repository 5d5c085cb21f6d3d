#pragma once
#include <string>

#include "tessivar_core/json/record.hpp"

namespace tessivar_data::types {

// The value of a wallet's positions, one element of the "/value" answer.
struct UserValue {
    std::string user;
    double value = 0.0;
};

}  // namespace tessivar_data::types

namespace tessivar_core::json {
template <>
inline constexpr auto record_fields<tessivar_data::types::UserValue> = [] {
    using R = tessivar_data::types::UserValue;
    return fields("UserValue", field("user", &R::user), field("value", &R::value));
}();
}  // namespace tessivar_core::json
