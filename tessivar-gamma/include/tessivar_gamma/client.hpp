#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "tessivar_core/client.hpp"
#include "tessivar_core/hosts.hpp"
#include "tessivar_core/result.hpp"
#include "tessivar_gamma/api/comments.hpp"
#include "tessivar_gamma/api/events.hpp"
#include "tessivar_gamma/api/health.hpp"
#include "tessivar_gamma/api/markets.hpp"
#include "tessivar_gamma/api/search.hpp"
#include "tessivar_gamma/api/series.hpp"
#include "tessivar_gamma/api/sports.hpp"
#include "tessivar_gamma/api/tags.hpp"
#include "tessivar_gamma/api/user.hpp"
#include "tessivar_gamma/error.hpp"

namespace tessivar_gamma::client {

class Gamma;

// The settings of one Gamma client. Fields left alone keep the Gamma defaults.
struct GammaBuilder {
    std::string base_url{tessivar_core::hosts::gamma};
    std::uint64_t timeout_ms = 30000;
    std::size_t pool_size = 10;
    // Unset: 500 ms initial back-off, 10000 ms at most, 3 retries.
    std::optional<tessivar_core::client::RetryConfig> retry_config;
    // Unset: 4 requests in flight at once.
    std::optional<std::size_t> max_concurrent;

    // Builds the client with the Gamma rate-limit table. Fails with the core error of
    // the HTTP client (Network) or of an unusable base URL (Url); opens no connection.
    tessivar_core::Result<Gamma, error::GammaError> build() &&;
};

// The Gamma API client: one HttpClient whose clones every namespace holds, so that all
// of them share one pool, one rate limiter and one set of in-flight permits.
class Gamma {
  public:
    explicit Gamma(tessivar_core::client::HttpClient http) : http_(std::move(http)) {}

    api::markets::Markets markets() const { return api::markets::Markets(http_.clone()); }
    api::events::Events events() const { return api::events::Events(http_.clone()); }
    api::series::Series series() const { return api::series::Series(http_.clone()); }
    api::tags::Tags tags() const { return api::tags::Tags(http_.clone()); }
    api::comments::Comments comments() const { return api::comments::Comments(http_.clone()); }
    api::sports::Sports sports() const { return api::sports::Sports(http_.clone()); }
    api::search::Search search() const { return api::search::Search(http_.clone()); }
    api::user::User user() const { return api::user::User(http_.clone()); }
    api::health::Health health() const { return api::health::Health(http_.clone()); }

    const tessivar_core::client::HttpClient& http() const { return http_; }

  private:
    tessivar_core::client::HttpClient http_;
};

}  // namespace tessivar_gamma::client
