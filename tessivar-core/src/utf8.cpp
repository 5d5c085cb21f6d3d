#include "tessivar_core/utf8.hpp"

#include <cstdint>
#include <cstring>

namespace tessivar_core::utf8 {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// The range the second byte of a sequence may take after this lead byte; the
// third and fourth bytes are plain continuation bytes 80..BF.
struct Lead {
    int length;  // 0: not a lead byte
    unsigned char second_lo, second_hi;
};

Lead classify(unsigned char b) {
    if (b < 0x80) return {1, 0, 0};
    if (b >= 0xC2 && b <= 0xDF) return {2, 0x80, 0xBF};
    if (b == 0xE0) return {3, 0xA0, 0xBF};
    if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) return {3, 0x80, 0xBF};
    if (b == 0xED) return {3, 0x80, 0x9F};
    if (b == 0xF0) return {4, 0x90, 0xBF};
    if (b >= 0xF1 && b <= 0xF3) return {4, 0x80, 0xBF};
    if (b == 0xF4) return {4, 0x80, 0x8F};
    return {0, 0, 0};
}

// Length of the well-formed sequence at i, or 0 with `consumed` set to the length of
// the maximal subpart that has to be replaced.
std::size_t valid_sequence(std::string_view s, std::size_t i, std::size_t& consumed) {
    const auto b = static_cast<unsigned char>(s[i]);
    const Lead lead = classify(b);
    if (lead.length == 0) {
        consumed = 1;
        return 0;
    }
    if (lead.length == 1) return 1;
    std::size_t n = 1;
    for (; n < static_cast<std::size_t>(lead.length); ++n) {
        if (i + n >= s.size()) break;
        const auto c = static_cast<unsigned char>(s[i + n]);
        const unsigned char lo = n == 1 ? lead.second_lo : 0x80;
        const unsigned char hi = n == 1 ? lead.second_hi : 0xBF;
        if (c < lo || c > hi) break;
    }
    if (n == static_cast<std::size_t>(lead.length)) return n;
    consumed = n;
    return 0;
}

// The end of the run of ASCII bytes from i on, eight bytes at a time: JSON bodies are
// ASCII nearly throughout.
std::size_t skip_ascii(std::string_view s, std::size_t i) {
    constexpr std::uint64_t kHighBits = 0x8080808080808080ull;
    while (i + 8 <= s.size()) {
        std::uint64_t word;
        std::memcpy(&word, s.data() + i, 8);
        if (word & kHighBits) break;
        i += 8;
    }
    while (i < s.size() && static_cast<unsigned char>(s[i]) < 0x80) ++i;
    return i;
}

}  // namespace

std::string decode_lossy(std::string bytes) {
    const std::string_view s(bytes);
    std::size_t i = 0;
    // Most bodies are well-formed: only copy once the first bad byte shows up.
    while ((i = skip_ascii(s, i)) < s.size()) {
        std::size_t consumed = 0;
        const std::size_t n = valid_sequence(s, i, consumed);
        if (n == 0) break;
        i += n;
    }
    if (i == s.size()) return bytes;

    std::string out(s.substr(0, i));
    out.reserve(s.size() + 8);
    while (i < s.size()) {
        const std::size_t run = skip_ascii(s, i);
        out.append(s.substr(i, run - i));
        i = run;
        if (i == s.size()) break;
        std::size_t consumed = 0;
        const std::size_t n = valid_sequence(s, i, consumed);
        if (n == 0) {
            out += kReplacement;
            i += consumed;
        } else {
            out.append(s.substr(i, n));
            i += n;
        }
    }
    return out;
}

}  // namespace tessivar_core::utf8
