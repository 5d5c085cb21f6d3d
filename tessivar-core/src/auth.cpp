/*
 * Gives the current wall-clock time as whole seconds since the Unix epoch, throwing
 * std::runtime_error when the system clock reads earlier than the epoch.
 */
#include "tessivar_core/auth.hpp"

#include <chrono>
#include <stdexcept>

namespace tessivar_core::auth {

std::uint64_t current_timestamp() {
    const auto since_epoch = std::chrono::system_clock::now().time_since_epoch();
    if (since_epoch.count() < 0) {
        throw std::runtime_error("system time must not be before Unix epoch");
    }
    return static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::seconds>(since_epoch).count());
}

}  // namespace tessivar_core::auth
