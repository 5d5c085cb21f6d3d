// GammaSports and GammaSportsSync.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "clients/gamma/namespaces.hpp"

namespace tessivar_py::clients::gamma {
namespace {

using namespace frame;
using Texts = std::vector<std::string>;

Task<std::vector<RecordValue>> list(GammaNs ns) {
    auto request = ns.client->sports().list();
    return send_records(std::move(request));
}

// The answer, whatever its shape, becomes plain Python data when it is delivered.
Task<tessivar_core::json::Value> market_types(GammaNs ns) {
    auto request = ns.client->sports().market_types();
    auto answer = co_await std::move(request).send();
    if (!answer) co_return std::unexpected(errors::exception_of(answer.error()));
    co_return std::move(*answer);
}

// The pairs follow the parameter order, never the order of the caller's keywords.
Task<std::vector<RecordValue>> list_teams(GammaNs ns, std::optional<std::uint32_t> limit,
                                          std::optional<std::uint32_t> offset,
                                          std::optional<std::string> order,
                                          std::optional<bool> ascending,
                                          std::optional<Texts> league, std::optional<Texts> name,
                                          std::optional<Texts> abbreviation) {
    auto request = ns.client->sports().list_teams();
    if (limit) request.limit(*limit);
    if (offset) request.offset(*offset);
    if (order) request.order(*order);
    if (ascending) request.ascending(*ascending);
    if (league) request.league(*league);
    if (name) request.name(*name);
    if (abbreviation) request.abbreviation(*abbreviation);
    return send_records(std::move(request));
}

constexpr auto sports_methods = methods<GammaNs>(
    request("list", params(), list), request("market_types", params(), market_types),
    request(
        "list_teams",
        params(keyword<arg::U32>("limit"), keyword<arg::U32>("offset"), keyword<arg::Text>("order"),
               keyword<arg::BoolOnly>("ascending"), keyword<arg::TextList>("league"),
               keyword<arg::TextList>("name"), keyword<arg::TextList>("abbreviation")),
        list_teams));

}  // namespace

constinit ClassPair<GammaNs> sports{"GammaSports", "GammaSportsSync", pair_spec<sports_methods>()};

}  // namespace tessivar_py::clients::gamma
