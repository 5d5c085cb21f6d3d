/*
 * Parses a whole text into a generic Value through from_str.
 */
#include "tessivar_core/json/read.hpp"

namespace tessivar_core::json {

Result<Value, Error> parse(std::string_view text) {
    return from_str<Value>(text);
}

}  // namespace tessivar_core::json
