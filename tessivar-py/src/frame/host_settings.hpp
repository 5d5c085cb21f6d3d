#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "frame/errors.hpp"
#include "frame/method.hpp"

namespace tessivar_py::frame {

// The constructor of a client class built from its API's builder, with the three
// keyword-only settings "(*, base_url=None, timeout_ms=None, pool_size=None)": each
// given one replaces the builder's default (the base URL taken as given), everything
// else keeps it. The built client goes behind a new shared handle, the one member of
// `State`; a failed build raises its error's exception.
template <class State, class Builder>
constexpr auto host_constructor() {
    return constructor(
        params(keyword<arg::Text>("base_url"), keyword<arg::U64>("timeout_ms"),
               keyword<arg::U64>("pool_size")),
        [](std::optional<std::string> base_url, std::optional<std::uint64_t> timeout_ms,
           std::optional<std::uint64_t> pool_size) -> Outcome<State> {
            Builder builder{};
            if (base_url) builder.base_url = std::move(*base_url);
            if (timeout_ms) builder.timeout_ms = *timeout_ms;
            if (pool_size) builder.pool_size = static_cast<std::size_t>(*pool_size);
            auto built = std::move(builder).build();
            if (!built) return std::unexpected(errors::exception_of(std::move(built.error())));
            using Client = typename decltype(built)::value_type;
            return State{std::make_shared<const Client>(std::move(*built))};
        });
}

}  // namespace tessivar_py::frame
