#pragma once
#include "tessivar_core/request.hpp"
#include "tessivar_data/error.hpp"

namespace tessivar_data::api {

// A Data API GET whose answer decodes into T, sent as it stands.
template <class T>
using Request = tessivar_core::request::Request<T, error::DataApiError>;

// The base of every Data API request builder (see tessivar_core::request::PendingRequest).
template <class Derived, class T>
using PendingRequest = tessivar_core::request::PendingRequest<Derived, T, error::DataApiError>;

}  // namespace tessivar_data::api
