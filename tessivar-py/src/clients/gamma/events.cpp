// GammaEvents and GammaEventsSync.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "clients/gamma/namespaces.hpp"

namespace tessivar_py::clients::gamma {
namespace {

using namespace frame;
using Ints = std::vector<std::int64_t>;
using Texts = std::vector<std::string>;

// The pairs follow the parameter order, never the order of the caller's keywords.
Task<std::vector<RecordValue>> list(
    GammaNs ns, std::optional<std::uint32_t> limit, std::optional<std::uint32_t> offset,
    std::optional<std::string> order, std::optional<bool> ascending, std::optional<Ints> id,
    std::optional<Texts> slug, std::optional<std::int64_t> tag_id,
    std::optional<std::string> tag_slug, std::optional<bool> active, std::optional<bool> archived,
    std::optional<bool> featured, std::optional<bool> closed, std::optional<double> liquidity_min,
    std::optional<double> liquidity_max, std::optional<double> volume_min,
    std::optional<double> volume_max) {
    auto request = ns.client->events().list();
    if (limit) request.limit(*limit);
    if (offset) request.offset(*offset);
    if (order) request.order(*order);
    if (ascending) request.ascending(*ascending);
    if (id) request.id(*id);
    if (slug) request.slug(*slug);
    if (tag_id) request.tag_id(*tag_id);
    if (tag_slug) request.tag_slug(*tag_slug);
    if (active) request.active(*active);
    if (archived) request.archived(*archived);
    if (featured) request.featured(*featured);
    if (closed) request.closed(*closed);
    if (liquidity_min) request.liquidity_min(*liquidity_min);
    if (liquidity_max) request.liquidity_max(*liquidity_max);
    if (volume_min) request.volume_min(*volume_min);
    if (volume_max) request.volume_max(*volume_max);
    return send_records(std::move(request));
}

// "include_chat" goes out before "include_template".
Task<RecordValue> get(GammaNs ns, std::string id, std::optional<bool> include_chat,
                      std::optional<bool> include_template) {
    auto request = ns.client->events().get(id);
    if (include_chat) request.include_chat(*include_chat);
    if (include_template) request.include_template(*include_template);
    return send_records(std::move(request));
}

Task<RecordValue> get_by_slug(GammaNs ns, std::string slug, std::optional<bool> include_chat,
                              std::optional<bool> include_template) {
    auto request = ns.client->events().get_by_slug(slug);
    if (include_chat) request.include_chat(*include_chat);
    if (include_template) request.include_template(*include_template);
    return send_records(std::move(request));
}

Task<std::vector<RecordValue>> tags(GammaNs ns, std::string id) {
    auto request = ns.client->events().tags(id);
    return send_records(std::move(request));
}

Task<RecordValue> tweet_count(GammaNs ns, std::string id) {
    auto request = ns.client->events().tweet_count(id);
    return send_records(std::move(request));
}

Task<RecordValue> comment_count(GammaNs ns, std::string id) {
    auto request = ns.client->events().comment_count(id);
    return send_records(std::move(request));
}

constexpr auto events_methods = methods<GammaNs>(
    request("list",
            params(keyword<arg::U32>("limit"), keyword<arg::U32>("offset"),
                   keyword<arg::Text>("order"), keyword<arg::BoolOnly>("ascending"),
                   keyword<arg::I64List>("id"), keyword<arg::TextList>("slug"),
                   keyword<arg::I64>("tag_id"), keyword<arg::Text>("tag_slug"),
                   keyword<arg::BoolOnly>("active"), keyword<arg::BoolOnly>("archived"),
                   keyword<arg::BoolOnly>("featured"), keyword<arg::BoolOnly>("closed"),
                   keyword<arg::F64>("liquidity_min"), keyword<arg::F64>("liquidity_max"),
                   keyword<arg::F64>("volume_min"), keyword<arg::F64>("volume_max")),
            list),
    request("get",
            params(positional<arg::Text>("id"), keyword<arg::BoolOnly>("include_chat"),
                   keyword<arg::BoolOnly>("include_template")),
            get),
    request("get_by_slug",
            params(positional<arg::Text>("slug"), keyword<arg::BoolOnly>("include_chat"),
                   keyword<arg::BoolOnly>("include_template")),
            get_by_slug),
    request("tags", params(positional<arg::Text>("id")), tags),
    request("tweet_count", params(positional<arg::Text>("id")), tweet_count),
    request("comment_count", params(positional<arg::Text>("id")), comment_count));

}  // namespace

constinit ClassPair<GammaNs> events{"GammaEvents", "GammaEventsSync", pair_spec<events_methods>()};

}  // namespace tessivar_py::clients::gamma
