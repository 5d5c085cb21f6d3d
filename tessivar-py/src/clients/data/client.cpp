// DataApi and DataApiSync: the entry classes, each building one native client.
#include <cstdint>
#include <optional>
#include <string>

#include "clients/data/classes.hpp"

namespace tessivar_py::clients::data {
namespace {

using namespace frame;
using tessivar_data::client::DataApi;

// Absent settings keep the builder's defaults; the base URL is taken as given. The
// two other hosts, the retry settings and the in-flight limit always keep theirs.
Outcome<DataNs> build(std::optional<std::string> base_url, std::optional<std::uint64_t> timeout_ms,
                      std::optional<std::uint64_t> pool_size) {
    auto builder = DataApi::builder();
    if (base_url) builder.base_url = std::move(*base_url);
    if (timeout_ms) builder.timeout_ms = *timeout_ms;
    if (pool_size) builder.pool_size = static_cast<std::size_t>(*pool_size);
    auto built = std::move(builder).build();
    if (!built) return std::unexpected(errors::exception_of(std::move(built.error())));
    return DataNs{std::make_shared<const DataApi>(std::move(*built))};
}

constexpr auto data_constructor =
    constructor(params(keyword<arg::Text>("base_url"), keyword<arg::U64>("timeout_ms"),
                       keyword<arg::U64>("pool_size")),
                build);

// A namespace object holds another handle of the client object's native client.
constexpr auto same_client = [](const DataNs& ns) { return ns; };

constexpr auto data_methods = methods<DataNs>(
    immediate("user", params(positional<arg::Text>("address")),
              [](Form form, const DataNs& ns, std::string address) {
                  return user_classes.make(form, DataUserNs{ns.client, std::move(address)});
              }),
    accessor("trades", &trades_classes, same_client),
    accessor("holders", &holders_classes, same_client),
    accessor("open_interest", &open_interest_classes, same_client),
    accessor("live_volume", &live_volume_classes, same_client),
    accessor("leaderboard", &leaderboard_classes, same_client),
    accessor("builders", &builders_classes, same_client),
    accessor("health", &health_classes, same_client));

}  // namespace

constinit ClassPair<DataNs> client_classes{"DataApi", "DataApiSync",
                                           pair_spec<data_methods, data_constructor>()};

}  // namespace tessivar_py::clients::data
