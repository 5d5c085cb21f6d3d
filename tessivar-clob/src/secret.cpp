#include "tessivar_clob/secret.hpp"

#include <openssl/crypto.h>

#include <ostream>

namespace tessivar_clob {

Secret& Secret::operator=(const Secret& other) {
    if (this != &other) {
        // Wiped first: the assignment may keep this buffer or free it.
        wipe();
        value_ = other.value_;
    }
    return *this;
}

Secret& Secret::operator=(Secret&& other) noexcept {
    if (this != &other) {
        wipe();
        value_ = std::move(other.value_);
        other.wipe();
    }
    return *this;
}

void Secret::wipe() noexcept {
    // Growing to the capacity zero-fills the spare room (never reallocating), which also
    // clears bytes a move left behind in a short string's inline buffer.
    value_.resize(value_.capacity());
    OPENSSL_cleanse(value_.data(), value_.size());
    value_.clear();
}

std::ostream& operator<<(std::ostream& out, const Secret& secret) {
    return out << secret.debug_string();
}

}  // namespace tessivar_clob
