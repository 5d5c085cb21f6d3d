// The Data API v2 record classes.
#pragma once
#include "types/data_v2/boards.hpp"
#include "types/data_v2/feeds.hpp"
#include "types/data_v2/markets.hpp"
#include "types/data_v2/pagination.hpp"
#include "types/data_v2/service.hpp"
#include "types/data_v2/wallet.hpp"
