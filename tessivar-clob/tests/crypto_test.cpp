/*
 * Checks the crypto and encoding helpers against fixed answers: Keccak-256 digests, hex both ways,
 * the URL-safe padded Base64 used for HMAC signatures, and HMAC-SHA256. The hex reader must accept
 * only the exact length for its output. On any failure it must zero that output.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tessivar_clob/core/encoding.hpp"
#include "tessivar_clob/core/hmac.hpp"
#include "tessivar_clob/core/keccak.hpp"

namespace {

using namespace tessivar_clob::core;

TEST(Keccak256, KnownAnswers) {
    struct Row {
        std::string input;
        std::string digest;
    };
    const Row rows[] = {
        {"", "c5d2460186f7233c927e7db2dcc703c0e500b653ca82273b7bfad8045d85a470"},
        {"abc", "4e03657aea45a94fc7d47ba826c8d667c0d1e6e33a64a036ec44f58fa12d6c45"},
        // Exactly one rate block, and more than one: the padding lands in a block of its own.
        {std::string(136, 'a'), "a6c4d403279fe3e0af03729caada8374b5ca54d8065329a3ebcaeb4b60aa386e"},
        {std::string(200, 'a'), "96ea54061def936c4be90b518992fdc6f12f535068a256229aca54267b4d084d"},
    };
    for (const auto& row : rows) EXPECT_EQ(to_hex(keccak256(row.input)), row.digest);
}

TEST(Hex, WritesLowerCaseAndReadsEitherCase) {
    const std::array<std::uint8_t, 4> bytes{0x00, 0xAB, 0x7F, 0xFE};
    EXPECT_EQ(to_hex(bytes), "00ab7ffe");
    // An empty span encodes to an empty string rather than failing.
    EXPECT_EQ(to_hex(std::span<const std::uint8_t>()), "");

    std::array<std::uint8_t, 4> out{};
    ASSERT_TRUE(from_hex("00aB7Ffe", out));
    EXPECT_EQ(out, bytes);
}

TEST(Hex, RefusesWrongLengthOrDigitsAndLeavesZeros) {
    // A short or long text, a bad digit, a 0x prefix and a space all fail. Callers such as
    // Address::from_hex strip the prefix first.
    for (const char* text : {"00ab7f", "00ab7ffe00", "00ab7fxe", "0x00ab7f", "00 ab7fe"}) {
        std::array<std::uint8_t, 4> out{1, 2, 3, 4};
        EXPECT_FALSE(from_hex(text, out)) << text;
        EXPECT_EQ(out, (std::array<std::uint8_t, 4>{})) << text;
    }
}

TEST(Base64UrlPadded, SwapsTheTwoSymbolsAndKeepsPadding) {
    // Standard Base64 of these bytes is "+/+/" and "+/8=".
    const std::array<std::uint8_t, 3> three{0xFB, 0xFF, 0xBF};
    const std::array<std::uint8_t, 2> two{0xFB, 0xFF};
    EXPECT_EQ(base64_url_padded(three), "-_-_");
    EXPECT_EQ(base64_url_padded(two), "-_8=");
}

TEST(HmacSha256, KnownAnswers) {
    // Expected values from an independent HMAC and Base64 implementation.
    struct Row {
        std::string key;
        std::string message;
        std::string signature;
    };
    const Row rows[] = {
        {"tessivar-test-key", "1700000000GET/book", "JA--R83ByfNs8SpibH2cmRHGi231h65_xiRXoEc5GqQ="},
        {"", "1700000000DELETE/orders", "OmvP2Mt6L0mqCy9fuoNj1cWi07awIHTSmpSj11HUgz8="},
        // Longer than the 64-byte block: HMAC hashes the key first.
        {std::string(100, 'k'), "1700000000GET/book",
         "n05bJhP9GHxtSwyYmQnF2ZndCRhMgQfrrtUf-GREMyc="},
    };
    for (const auto& row : rows) {
        EXPECT_EQ(base64_url_padded(hmac_sha256(row.key, row.message)), row.signature)
            << row.message;
    }
}

}  // namespace
