#pragma once
#include "tessivar_core/signer_limit.hpp"

// The trading limiter's refusal, as the CLOB error carries it: the core's own types.
namespace tessivar_clob::burst_capacity {

using tessivar_core::signer_limit::BurstCapacityExceeded;
using tessivar_core::signer_limit::Tier;
using tessivar_core::signer_limit::to_string;
using tessivar_core::signer_limit::TradingBucket;

}  // namespace tessivar_clob::burst_capacity
