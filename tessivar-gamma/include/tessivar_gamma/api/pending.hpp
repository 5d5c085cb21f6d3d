#pragma once
#include "tessivar_core/request.hpp"
#include "tessivar_gamma/error.hpp"

namespace tessivar_gamma::api {

// A Gamma GET whose answer decodes into T, sent as it stands.
template <class T>
using Request = tessivar_core::request::Request<T, error::GammaError>;

// The base of every Gamma request builder (see tessivar_core::request::PendingRequest).
template <class Derived, class T>
using PendingRequest = tessivar_core::request::PendingRequest<Derived, T, error::GammaError>;

}  // namespace tessivar_gamma::api
