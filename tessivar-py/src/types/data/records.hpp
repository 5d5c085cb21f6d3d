// The Data API v1 record classes.
#pragma once
#include "types/data/market.hpp"
#include "types/data/wallet.hpp"
