// GammaSearch and GammaSearchSync: the public search.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "clients/gamma/namespaces.hpp"

namespace tessivar_py::clients::gamma {
namespace {

using namespace frame;

// "q" goes first; the options follow in parameter order.
Task<RecordValue> public_search(GammaNs ns, std::string query,
                                std::optional<std::uint32_t> limit_per_type,
                                std::optional<std::uint32_t> page, std::optional<bool> cache,
                                std::optional<std::string> events_status,
                                std::optional<std::vector<std::int64_t>> events_tag,
                                std::optional<std::int32_t> keep_closed_markets,
                                std::optional<std::string> sort, std::optional<bool> search_tags,
                                std::optional<bool> search_profiles) {
    auto request = ns.client->search().public_search(query);
    if (limit_per_type) request.limit_per_type(*limit_per_type);
    if (page) request.page(*page);
    if (cache) request.cache(*cache);
    if (events_status) request.events_status(*events_status);
    if (events_tag) request.events_tag(*events_tag);
    if (keep_closed_markets) request.keep_closed_markets(*keep_closed_markets);
    if (sort) request.sort(*sort);
    if (search_tags) request.search_tags(*search_tags);
    if (search_profiles) request.search_profiles(*search_profiles);
    return send_records(std::move(request));
}

constexpr auto search_methods = methods<GammaNs>(request(
    "public_search",
    params(positional<arg::Text>("query"), keyword<arg::U32>("limit_per_type"),
           keyword<arg::U32>("page"), keyword<arg::BoolOnly>("cache"),
           keyword<arg::Text>("events_status"), keyword<arg::I64List>("events_tag"),
           keyword<arg::I32>("keep_closed_markets"), keyword<arg::Text>("sort"),
           keyword<arg::BoolOnly>("search_tags"), keyword<arg::BoolOnly>("search_profiles")),
    public_search));

}  // namespace

constinit ClassPair<GammaNs> search{"GammaSearch", "GammaSearchSync", pair_spec<search_methods>()};

}  // namespace tessivar_py::clients::gamma
