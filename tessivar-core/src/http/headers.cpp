/*
 * Keeps header fields in arrival order, with each name lowercased as it is stored. Lookups
 * therefore fold only the queried name, and the first matching field wins. Repeated names stay as
 * separate fields.
 */
#include "tessivar_core/http/headers.hpp"

namespace tessivar_core::http {
namespace {

char lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// The first argument must already be lowercase and only the second is folded, ASCII letters only,
// so a stored "content-type" matches "Content-Type".
bool equals_ignoring_case(std::string_view lowered, std::string_view name) {
    if (lowered.size() != name.size()) return false;
    for (std::size_t i = 0; i < name.size(); ++i) {
        if (lowered[i] != lower(name[i])) return false;
    }
    return true;
}

}  // namespace

Headers::Headers(std::initializer_list<std::pair<std::string_view, std::string_view>> fields) {
    for (const auto& [name, value] : fields) append(name, value);
}

void Headers::append(std::string_view name, std::string_view value) {
    std::string key(name);
    for (char& c : key) c = lower(c);
    fields_.emplace_back(std::move(key), std::string(value));
}

// Joins a continuation onto the last field's value with one space; with no fields yet it does
// nothing.
void Headers::extend_last(std::string_view more) {
    if (fields_.empty()) return;
    fields_.back().second.push_back(' ');
    fields_.back().second.append(more);
}

std::optional<std::string_view> Headers::get(std::string_view name) const {
    for (const auto& [key, value] : fields_) {
        if (equals_ignoring_case(key, name)) return value;
    }
    return std::nullopt;
}

}  // namespace tessivar_core::http
