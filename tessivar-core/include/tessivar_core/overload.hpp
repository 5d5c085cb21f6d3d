#pragma once

namespace tessivar_core {

// Builds one visitor for std::visit out of several lambdas.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};
template <class... F>
Overload(F...) -> Overload<F...>;

}  // namespace tessivar_core
