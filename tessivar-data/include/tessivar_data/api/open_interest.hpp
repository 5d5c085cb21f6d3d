#pragma once
#include <span>
#include <string>
#include <vector>

#include "tessivar_core/client.hpp"
#include "tessivar_data/api/pending.hpp"
#include "tessivar_data/types/open_interest.hpp"

namespace tessivar_data::api::open_interest {

using tessivar_core::client::HttpClient;

// GET /oi: the open interest of markets, of every market when none is named.
class GetOpenInterest : public PendingRequest<GetOpenInterest, std::vector<types::OpenInterest>> {
  public:
    explicit GetOpenInterest(HttpClient client) : PendingRequest(std::move(client), "/oi") {}

    // Market ids joined with ","; an empty list sends nothing.
    GetOpenInterest& market(std::span<const std::string> v) { return append_joined("market", v); }
};

// The open-interest route of one client.
class OpenInterestApi {
  public:
    explicit OpenInterestApi(HttpClient client) : client_(std::move(client)) {}

    GetOpenInterest get() const { return GetOpenInterest(client_.clone()); }

  private:
    HttpClient client_;
};

}  // namespace tessivar_data::api::open_interest
