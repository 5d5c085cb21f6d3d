#include "tessivar_data/v2/client.hpp"

#include "tessivar_data/client.hpp"

namespace tessivar_data::client {

// Here rather than in the header, so that the v1 routes' users do not see the v2 ones.
v2::DataV2 DataApi::v2() const {
    return v2::DataV2(data_.clone());
}

}  // namespace tessivar_data::client
