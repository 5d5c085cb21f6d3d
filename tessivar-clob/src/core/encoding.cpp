/*
 * Converts bytes to lowercase hex and back through OpenSSL, and to URL-safe base64 with padding.
 */
#include "tessivar_clob/core/encoding.hpp"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <algorithm>

namespace tessivar_clob::core {

std::string to_hex(std::span<const std::uint8_t> bytes) {
    // One extra byte holds OpenSSL's terminator; the string is cut back afterwards.
    std::string out(bytes.size() * 2 + 1, '\0');
    std::size_t written = 0;
    if (!bytes.empty()) {
        OPENSSL_buf2hexstr_ex(out.data(), out.size(), &written, bytes.data(), bytes.size(), '\0');
    }
    // OpenSSL writes upper-case digits and counts the terminator.
    out.resize(bytes.size() * 2);
    // Example: bytes 0xAB 0x01 give "ab01".
    std::ranges::transform(out, out.begin(), [](char c) {
        return c >= 'A' && c <= 'F' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return out;
}

bool from_hex(std::string_view digits, std::span<std::uint8_t> out) {
    std::ranges::fill(out, std::uint8_t{0});
    // The output is zeroed before this check, so a length mismatch returns all zeros; 32 bytes
    // need exactly 64 digits.
    if (digits.size() != out.size() * 2) return false;
    if (out.empty()) return true;
    // OpenSSL reads a terminated string.
    std::string text(digits);
    std::size_t len = 0;
    const bool ok = OPENSSL_hexstr2buf_ex(out.data(), out.size(), &len, text.c_str(), '\0') == 1 &&
                    len == out.size();
    // The copy may hold key material, so it is wiped either way; on failure the output is wiped
    // too.
    OPENSSL_cleanse(text.data(), text.size());
    if (!ok) OPENSSL_cleanse(out.data(), out.size());
    return ok;
}

std::string base64_url_padded(std::span<const std::uint8_t> bytes) {
    // Four characters per three-byte group, rounded up, plus EVP's terminator: 5 bytes give 8
    // characters.
    std::string out(4 * ((bytes.size() + 2) / 3) + 1, '\0');
    const int n = EVP_EncodeBlock(reinterpret_cast<unsigned char*>(out.data()), bytes.data(),
                                  static_cast<int>(bytes.size()));
    out.resize(static_cast<std::size_t>(n));
    // The = padding stays; only + and / are changed.
    std::ranges::replace(out, '+', '-');
    std::ranges::replace(out, '/', '_');
    return out;
}

}  // namespace tessivar_clob::core
