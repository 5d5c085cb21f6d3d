#pragma once
#include <expected>

namespace tessivar_core {

// Every native operation returns its value or its API's error; nothing throws across libraries.
template <class T, class E>
using Result = std::expected<T, E>;

template <class E>
using Unexpected = std::unexpected<E>;

}  // namespace tessivar_core
