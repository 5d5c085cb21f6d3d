/*
 * Fails the build unless the activity, trade and combo records declare their members in key byte
 * order.
 */
#include "tessivar_data/v2/types/feeds.hpp"

#include "key_order.hpp"

namespace tessivar_data::v2::types::feeds {

static_assert(declared_in_key_order<Activity, Trade, ComboActivity>);

}  // namespace tessivar_data::v2::types::feeds
