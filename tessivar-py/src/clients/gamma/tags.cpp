// GammaTags and GammaTagsSync.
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
                                    std::optional<std::string> order, std::optional<bool> ascending,
                                    std::optional<bool> include_template,
                                    std::optional<bool> is_carousel) {
    auto request = ns.client->tags().list();
    if (limit) request.limit(*limit);
    if (offset) request.offset(*offset);
    if (order) request.order(*order);
    if (ascending) request.ascending(*ascending);
    if (include_template) request.include_template(*include_template);
    if (is_carousel) request.is_carousel(*is_carousel);
    return send_records(std::move(request));
}

Task<RecordValue> get(GammaNs ns, std::string id) {
    auto request = ns.client->tags().get(id);
    return send_records(std::move(request));
}

Task<RecordValue> get_by_slug(GammaNs ns, std::string slug) {
    auto request = ns.client->tags().get_by_slug(slug);
    return send_records(std::move(request));
}

Task<std::vector<RecordValue>> get_related(GammaNs ns, std::string id,
                                           std::optional<bool> omit_empty,
                                           std::optional<std::string> status) {
    auto request = ns.client->tags().get_related(id);
    if (omit_empty) request.omit_empty(*omit_empty);
    if (status) request.status(*status);
    return send_records(std::move(request));
}

Task<std::vector<RecordValue>> get_related_by_slug(GammaNs ns, std::string slug,
                                                   std::optional<bool> omit_empty,
                                                   std::optional<std::string> status) {
    auto request = ns.client->tags().get_related_by_slug(slug);
    if (omit_empty) request.omit_empty(*omit_empty);
    if (status) request.status(*status);
    return send_records(std::move(request));
}

constexpr auto tags_methods = methods<GammaNs>(
    request(
        "list",
        params(keyword<arg::U32>("limit"), keyword<arg::U32>("offset"), keyword<arg::Text>("order"),
               keyword<arg::BoolOnly>("ascending"), keyword<arg::BoolOnly>("include_template"),
               keyword<arg::BoolOnly>("is_carousel")),
        list),
    request("get", params(positional<arg::Text>("id")), get),
    request("get_by_slug", params(positional<arg::Text>("slug")), get_by_slug),
    request("get_related",
            params(positional<arg::Text>("id"), keyword<arg::BoolOnly>("omit_empty"),
                   keyword<arg::Text>("status")),
            get_related),
    request("get_related_by_slug",
            params(positional<arg::Text>("slug"), keyword<arg::BoolOnly>("omit_empty"),
                   keyword<arg::Text>("status")),
            get_related_by_slug));

}  // namespace

constinit ClassPair<GammaNs> tags{"GammaTags", "GammaTagsSync", pair_spec<tags_methods>()};

}  // namespace tessivar_py::clients::gamma
