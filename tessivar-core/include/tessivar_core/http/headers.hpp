#pragma once
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace tessivar_core::http {

// The header fields of one answer, in the order received. Names are kept in lower
// case, since HTTP compares them case-insensitively; values are kept as received,
// without the surrounding blanks.
class Headers {
  public:
    using Field = std::pair<std::string, std::string>;

    Headers() = default;
    Headers(std::initializer_list<std::pair<std::string_view, std::string_view>> fields);

    void append(std::string_view name, std::string_view value);
    // Continues the value of the last field (an obsolete folded line), after a blank.
    void extend_last(std::string_view more);

    // The value of the first field with this name, compared case-insensitively.
    std::optional<std::string_view> get(std::string_view name) const;

    auto begin() const { return fields_.begin(); }
    auto end() const { return fields_.end(); }
    std::size_t size() const { return fields_.size(); }
    bool empty() const { return fields_.empty(); }
    void clear() { fields_.clear(); }

  private:
    std::vector<Field> fields_;
};

}  // namespace tessivar_core::http
