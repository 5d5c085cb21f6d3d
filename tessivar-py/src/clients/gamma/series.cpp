// GammaSeries and GammaSeriesSync.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "clients/gamma/namespaces.hpp"

namespace tessivar_py::clients::gamma {
namespace {

using namespace frame;

// The pairs follow the parameter order, never the order of the caller's keywords.
Task<std::vector<RecordValue>> list(GammaNs ns, std::optional<std::uint32_t> limit,
                                    std::optional<std::uint32_t> offset,
                                    std::optional<bool> ascending, std::optional<bool> closed,
                                    std::optional<std::vector<std::string>> slug,
                                    std::optional<bool> include_chat,
                                    std::optional<std::string> recurrence) {
    auto request = ns.client->series().list();
    if (limit) request.limit(*limit);
    if (offset) request.offset(*offset);
    if (ascending) request.ascending(*ascending);
    if (closed) request.closed(*closed);
    if (slug) request.slug(*slug);
    if (include_chat) request.include_chat(*include_chat);
    if (recurrence) request.recurrence(*recurrence);
    return send_records(std::move(request));
}

Task<RecordValue> get(GammaNs ns, std::string id, std::optional<bool> include_chat) {
    auto request = ns.client->series().get(id);
    if (include_chat) request.include_chat(*include_chat);
    return send_records(std::move(request));
}

constexpr auto series_methods = methods<GammaNs>(
    request("list",
            params(keyword<arg::U32>("limit"), keyword<arg::U32>("offset"),
                   keyword<arg::BoolOnly>("ascending"), keyword<arg::BoolOnly>("closed"),
                   keyword<arg::TextList>("slug"), keyword<arg::BoolOnly>("include_chat"),
                   keyword<arg::Text>("recurrence")),
            list),
    request("get", params(positional<arg::Text>("id"), keyword<arg::BoolOnly>("include_chat")),
            get));

}  // namespace

constinit ClassPair<GammaNs> series{"GammaSeries", "GammaSeriesSync", pair_spec<series_methods>()};

}  // namespace tessivar_py::clients::gamma
