#include "tessivar_clob/core/hmac.hpp"

#include <openssl/evp.h>
#include <openssl/hmac.h>

#include <stdexcept>

namespace tessivar_clob::core {

Hash32 hmac_sha256(std::string_view key, std::string_view message) {
    // An empty key still needs a valid pointer.
    static constexpr unsigned char kNoKey = 0;
    const void* key_data = key.empty() ? static_cast<const void*>(&kNoKey) : key.data();
    Hash32 out{};
    unsigned int len = 0;
    if (HMAC(EVP_sha256(), key_data, static_cast<int>(key.size()),
             reinterpret_cast<const unsigned char*>(message.data()), message.size(), out.data(),
             &len) == nullptr) {
        // Only an allocation inside OpenSSL can fail here.
        throw std::runtime_error("HMAC-SHA256 failed");
    }
    return out;
}

}  // namespace tessivar_clob::core
