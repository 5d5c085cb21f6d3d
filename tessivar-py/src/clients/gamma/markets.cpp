// GammaMarkets and GammaMarketsSync.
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

Task<RecordValue> get(GammaNs ns, std::string id, std::optional<bool> include_tag) {
    auto request = ns.client->markets().get(id);
    if (include_tag) request.include_tag(*include_tag);
    return send_records(std::move(request));
}

Task<RecordValue> get_by_slug(GammaNs ns, std::string slug, std::optional<bool> include_tag) {
    auto request = ns.client->markets().get_by_slug(slug);
    if (include_tag) request.include_tag(*include_tag);
    return send_records(std::move(request));
}

// The pairs follow the parameter order, never the order of the caller's keywords.
Task<std::vector<RecordValue>> list(
    GammaNs ns, std::optional<std::uint32_t> limit, std::optional<std::uint32_t> offset,
    std::optional<std::string> order, std::optional<bool> ascending, std::optional<Ints> id,
    std::optional<Texts> slug, std::optional<Texts> clob_token_ids,
    std::optional<Texts> condition_ids, std::optional<double> liquidity_num_min,
    std::optional<double> liquidity_num_max, std::optional<double> volume_num_min,
    std::optional<double> volume_num_max, std::optional<std::int64_t> tag_id,
    std::optional<bool> related_tags, std::optional<bool> closed, std::optional<bool> open,
    std::optional<bool> archived) {
    auto request = ns.client->markets().list();
    if (limit) request.limit(*limit);
    if (offset) request.offset(*offset);
    if (order) request.order(*order);
    if (ascending) request.ascending(*ascending);
    if (id) request.id(*id);
    if (slug) request.slug(*slug);
    if (clob_token_ids) request.clob_token_ids(*clob_token_ids);
    if (condition_ids) request.condition_ids(*condition_ids);
    if (liquidity_num_min) request.liquidity_num_min(*liquidity_num_min);
    if (liquidity_num_max) request.liquidity_num_max(*liquidity_num_max);
    if (volume_num_min) request.volume_num_min(*volume_num_min);
    if (volume_num_max) request.volume_num_max(*volume_num_max);
    if (tag_id) request.tag_id(*tag_id);
    if (related_tags) request.related_tags(*related_tags);
    if (closed) request.closed(*closed);
    // `open` has no key of its own: it asks for the opposite of `closed`, and goes
    // out after it even when both are given.
    if (open) request.closed(!*open);
    if (archived) request.archived(*archived);
    return send_records(std::move(request));
}

Task<std::vector<RecordValue>> tags(GammaNs ns, std::string id) {
    auto request = ns.client->markets().tags(id);
    return send_records(std::move(request));
}

constexpr auto markets_methods = methods<GammaNs>(
    request("get", params(positional<arg::Text>("id"), keyword<arg::BoolOnly>("include_tag")), get),
    request("get_by_slug",
            params(positional<arg::Text>("slug"), keyword<arg::BoolOnly>("include_tag")),
            get_by_slug),
    request(
        "list",
        params(keyword<arg::U32>("limit"), keyword<arg::U32>("offset"), keyword<arg::Text>("order"),
               keyword<arg::BoolOnly>("ascending"), keyword<arg::I64List>("id"),
               keyword<arg::TextList>("slug"), keyword<arg::TextList>("clob_token_ids"),
               keyword<arg::TextList>("condition_ids"), keyword<arg::F64>("liquidity_num_min"),
               keyword<arg::F64>("liquidity_num_max"), keyword<arg::F64>("volume_num_min"),
               keyword<arg::F64>("volume_num_max"), keyword<arg::I64>("tag_id"),
               keyword<arg::BoolOnly>("related_tags"), keyword<arg::BoolOnly>("closed"),
               keyword<arg::BoolOnly>("open"), keyword<arg::BoolOnly>("archived")),
        list),
    request("tags", params(positional<arg::Text>("id")), tags));

}  // namespace

constinit ClassPair<GammaNs> markets{"GammaMarkets", "GammaMarketsSync",
                                     pair_spec<markets_methods>()};

}  // namespace tessivar_py::clients::gamma
