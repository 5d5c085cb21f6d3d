#pragma once
#include <algorithm>

#include "tessivar_core/json/record.hpp"

namespace tessivar_data::v2::types {

// Whether each record declares its members in the byte order of their keys. The feed,
// market and board records must: their array form, the order in which their missing
// members are named and their written object then all follow one order.
template <class... T>
inline constexpr bool declared_in_key_order =
    (std::ranges::is_sorted(tessivar_core::json::detail::RecordTable<T>::keys) && ...);

}  // namespace tessivar_data::v2::types
