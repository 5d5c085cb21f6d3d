// The Gamma record classes. Nested records (the markets of an event, the tokens of a
// market, …) reach Python as plain dicts inside their parent.
#pragma once
#include "types/gamma/comments.hpp"
#include "types/gamma/events.hpp"
#include "types/gamma/markets.hpp"
#include "types/gamma/profiles.hpp"
#include "types/gamma/search.hpp"
#include "types/gamma/series.hpp"
#include "types/gamma/sports.hpp"
#include "types/gamma/tags.hpp"
