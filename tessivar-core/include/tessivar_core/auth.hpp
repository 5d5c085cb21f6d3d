#pragma once
#include <cstdint>

namespace tessivar_core::auth {

// The current Unix time in whole seconds, the fraction of the second dropped.
// A clock set before the epoch is a fault of the environment and throws
// std::runtime_error("system time must not be before Unix epoch").
std::uint64_t current_timestamp();

}  // namespace tessivar_core::auth
