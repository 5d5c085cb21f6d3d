#pragma once
#include "tessivar_data/v2/api/route.hpp"
#include "tessivar_data/v2/api/start.hpp"
#include "tessivar_data/v2/types/service.hpp"

namespace tessivar_data::v2::api::service {

// GET /v2/status: the health and freshness of the service.
using GetStatus = EnvelopedRoute<"/v2/status", types::service::ServiceStatus, start::Unkeyed>;

}  // namespace tessivar_data::v2::api::service
