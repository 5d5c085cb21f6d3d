/*
 * Reads a user list that may arrive as JSON null, and starts the public-profile request with the
 * address as a query parameter.
 */
#include "tessivar_gamma/api/user.hpp"

namespace tessivar_gamma::api::user {

bool deserialize_users(tessivar_core::json::Reader& reader, std::vector<UserInfo>& out) {
    // A literal null clears whatever out held and reads as an empty list; any other value goes to
    // the ordinary list codec.
    if (reader.peek() == 'n') {
        out.clear();
        return reader.read_null();
    }
    return tessivar_core::json::Codec<std::vector<UserInfo>>::read(reader, out);
}

Request<UserResponse> User::get(std::string_view address) const {
    Request<UserResponse> request(client_.clone(), "/public-profile");
    request.query("address", address);
    return request;
}

}  // namespace tessivar_gamma::api::user
