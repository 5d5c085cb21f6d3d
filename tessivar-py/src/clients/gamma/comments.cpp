// GammaComments and GammaCommentsSync. Every route answers with a list of comments.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "clients/gamma/namespaces.hpp"
#include "clients/gamma/parent_entity.hpp"

namespace tessivar_py::clients::gamma {
namespace {

using namespace frame;

// The parent-entity kind is parsed here rather than at the call, so a refused
// text surfaces where a failed request would; nothing is sent then.
Task<std::vector<RecordValue>> list(GammaNs ns, std::optional<std::uint32_t> limit,
                                    std::optional<std::uint32_t> offset,
                                    std::optional<std::string> order, std::optional<bool> ascending,
                                    std::optional<std::string> parent_entity_type,
                                    std::optional<std::int64_t> parent_entity_id,
                                    std::optional<bool> get_positions,
                                    std::optional<bool> holders_only) {
    auto request = ns.client->comments().list();
    if (limit) request.limit(*limit);
    if (offset) request.offset(*offset);
    if (order) request.order(*order);
    if (ascending) request.ascending(*ascending);
    if (parent_entity_type) {
        auto kind = parse_parent_entity_type(*parent_entity_type);
        if (!kind) co_return std::unexpected(std::move(kind.error()));
        request.parent_entity_type(*kind);
    }
    if (parent_entity_id) request.parent_entity_id(*parent_entity_id);
    if (get_positions) request.get_positions(*get_positions);
    if (holders_only) request.holders_only(*holders_only);
    auto records = co_await send_records(std::move(request));
    co_return records;
}

Task<std::vector<RecordValue>> get(GammaNs ns, std::string id) {
    auto request = ns.client->comments().get(id);
    return send_records(std::move(request));
}

Task<std::vector<RecordValue>> by_user(GammaNs ns, std::string address) {
    auto request = ns.client->comments().by_user(address);
    return send_records(std::move(request));
}

constexpr auto comments_methods = methods<GammaNs>(
    request("list",
            params(keyword<arg::U32>("limit"), keyword<arg::U32>("offset"),
                   keyword<arg::Text>("order"), keyword<arg::BoolOnly>("ascending"),
                   keyword<arg::Text>("parent_entity_type"), keyword<arg::I64>("parent_entity_id"),
                   keyword<arg::BoolOnly>("get_positions"), keyword<arg::BoolOnly>("holders_only")),
            list),
    request("get", params(positional<arg::Text>("id")), get),
    request("by_user", params(positional<arg::Text>("address")), by_user));

}  // namespace

constinit ClassPair<GammaNs> comments{"GammaComments", "GammaCommentsSync",
                                      pair_spec<comments_methods>()};

}  // namespace tessivar_py::clients::gamma
