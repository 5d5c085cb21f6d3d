#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tessivar_core/json/record.hpp"

// How fresh the data that the Data API v2 serves is. Plain data carried as received:
// names, sources and times are never interpreted.
namespace tessivar_data::v2::types::service {

// One ingestion cursor and how far it is behind.
struct CursorLag {
    std::int64_t behind_max = 0;
    std::int64_t block = 0;
    std::string source;
};

// How far the ingestion of the chain has come. `cursors` is a count, not a list.
struct IngestionFreshness {
    std::int64_t chain_id = 0;
    std::uint64_t cursors = 0;
    std::vector<CursorLag> lagging;
    std::optional<std::int64_t> max_synced_block;
    std::optional<std::int64_t> min_synced_block;
    std::optional<CursorLag> most_lagged;
    std::optional<std::string> network;
};

// One serving mechanism and how stale its data is.
struct ServingMechanism {
    std::int64_t age_seconds = 0;
    std::optional<std::int64_t> blocks_behind;
    std::string name;
};

// How stale the serving is.
struct ServingFreshness {
    std::optional<std::int64_t> lag_seconds;
    std::vector<ServingMechanism> mechanisms;
    std::optional<std::string> worst;
};

// The whole status answer: not a liveness check, a freshness report.
struct ServiceStatus {
    std::int64_t age_seconds = 0;
    std::string computed_at;
    IngestionFreshness ingestion;
    ServingFreshness serving;
};

}  // namespace tessivar_data::v2::types::service

namespace tessivar_core::json {
// clang-format off
template <>
inline constexpr auto record_fields<tessivar_data::v2::types::service::CursorLag> = [] {
    using R = tessivar_data::v2::types::service::CursorLag;
    return fields("CursorLag",
        field("behind_max", &R::behind_max),
        field("block", &R::block),
        field("source", &R::source));
}();

template <>
inline constexpr auto record_fields<tessivar_data::v2::types::service::IngestionFreshness> = [] {
    using R = tessivar_data::v2::types::service::IngestionFreshness;
    return fields("IngestionFreshness",
        field("chain_id", &R::chain_id),
        field("cursors", &R::cursors),
        field("lagging", &R::lagging),
        field("max_synced_block", &R::max_synced_block),
        field("min_synced_block", &R::min_synced_block),
        field("most_lagged", &R::most_lagged),
        field("network", &R::network));
}();

template <>
inline constexpr auto record_fields<tessivar_data::v2::types::service::ServingMechanism> = [] {
    using R = tessivar_data::v2::types::service::ServingMechanism;
    return fields("ServingMechanism",
        field("age_seconds", &R::age_seconds),
        field("blocks_behind", &R::blocks_behind),
        field("name", &R::name));
}();

template <>
inline constexpr auto record_fields<tessivar_data::v2::types::service::ServingFreshness> = [] {
    using R = tessivar_data::v2::types::service::ServingFreshness;
    return fields("ServingFreshness",
        field("lag_seconds", &R::lag_seconds),
        field("mechanisms", &R::mechanisms),
        field("worst", &R::worst));
}();

template <>
inline constexpr auto record_fields<tessivar_data::v2::types::service::ServiceStatus> = [] {
    using R = tessivar_data::v2::types::service::ServiceStatus;
    return fields("ServiceStatus",
        field("age_seconds", &R::age_seconds),
        field("computed_at", &R::computed_at),
        field("ingestion", &R::ingestion),
        field("serving", &R::serving));
}();
// clang-format on
}  // namespace tessivar_core::json
