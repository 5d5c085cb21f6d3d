/*
 * Renders the error with its message quoted, as ParseTickSizeError("...").
 */
#include "tessivar_clob/types/parse_tick_size_error.hpp"

#include "tessivar_core/debug.hpp"

namespace tessivar_clob::types {

std::string ParseTickSizeError::debug_string() const {
    return "ParseTickSizeError(" + tessivar_core::debug::quoted(message) + ")";
}

}  // namespace tessivar_clob::types
