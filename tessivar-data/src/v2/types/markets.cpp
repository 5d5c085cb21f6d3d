/*
 * Fails the build unless each holder, price, interest, volume and resolution record declares its
 * members in key byte order.
 */
#include "tessivar_data/v2/types/markets.hpp"

#include "key_order.hpp"

namespace tessivar_data::v2::types::markets {

static_assert(declared_in_key_order<Holder, MetaHolder, PricePoint, OpenInterest, ConditionVolume,
                                    LiveVolume, Resolution>);

}  // namespace tessivar_data::v2::types::markets
