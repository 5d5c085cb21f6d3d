#pragma once
#include <variant>

namespace tessivar_core {

// The questions every error type over a std::variant of cases answers the same way.
// The derived type keeps its cases in a member and exposes them through `value()`.
template <class Derived>
class Cases {
  public:
    template <class C>
    bool is() const {
        return std::holds_alternative<C>(self().value());
    }
    template <class C>
    const C* get() const {
        return std::get_if<C>(&self().value());
    }

    // Holds nothing of its own, so it never tells two errors apart.
    friend bool operator==(const Cases&, const Cases&) = default;

  private:
    const Derived& self() const { return static_cast<const Derived&>(*this); }
};

}  // namespace tessivar_core
