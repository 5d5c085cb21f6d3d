// Gamma and GammaSync: the entry classes, each building one native client.
#include <cstdint>
#include <optional>
#include <string>

#include "clients/gamma/namespaces.hpp"

namespace tessivar_py::clients::gamma {
namespace {

using namespace frame;
using tessivar_gamma::client::GammaBuilder;

// Absent settings keep the builder's defaults; the base URL is taken as given.
Outcome<GammaNs> build(std::optional<std::string> base_url, std::optional<std::uint64_t> timeout_ms,
                       std::optional<std::uint64_t> pool_size) {
    GammaBuilder builder;
    if (base_url) builder.base_url = std::move(*base_url);
    if (timeout_ms) builder.timeout_ms = *timeout_ms;
    if (pool_size) builder.pool_size = static_cast<std::size_t>(*pool_size);
    auto built = std::move(builder).build();
    if (!built) return std::unexpected(errors::exception_of(built.error()));
    return GammaNs{std::make_shared<const tessivar_gamma::client::Gamma>(std::move(*built))};
}

constexpr auto gamma_constructor =
    constructor(params(keyword<arg::Text>("base_url"), keyword<arg::U64>("timeout_ms"),
                       keyword<arg::U64>("pool_size")),
                build);

// A namespace object holds another handle of the client object's native client.
constexpr auto same_client = [](const GammaNs& ns) { return ns; };

constexpr auto gamma_methods = methods<GammaNs>(
    accessor("markets", &markets, same_client), accessor("events", &events, same_client),
    accessor("series", &series, same_client), accessor("tags", &tags, same_client),
    accessor("comments", &comments, same_client), accessor("sports", &sports, same_client),
    accessor("search", &search, same_client), accessor("user", &user, same_client),
    accessor("health", &health, same_client));

}  // namespace

constinit ClassPair<GammaNs> gamma{"Gamma", "GammaSync",
                                   pair_spec<gamma_methods, gamma_constructor>()};

}  // namespace tessivar_py::clients::gamma
