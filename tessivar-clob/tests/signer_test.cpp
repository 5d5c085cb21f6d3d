/*
 * Tests that private keys given as hex text become signers with the expected addresses, and that
 * bad keys are refused with one fixed error. They also check that addresses print as EIP-55 mixed
 * case and parse only in full "0x" form, and that a wallet finds its signers by address. Each
 * table-driven test streams the failing row into the assertion message.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tessivar_clob/account/private_key_signer.hpp"
#include "tessivar_clob/account/wallet.hpp"
#include "tessivar_clob/types/address.hpp"

namespace {

using tessivar_clob::account::PrivateKeySigner;
using tessivar_clob::account::Wallet;
using tessivar_clob::types::Address;

constexpr const char* kKeyOne =
    "0x0000000000000000000000000000000000000000000000000000000000000001";
constexpr const char* kTestKey = "4c0883a69102937d6231471b5dbb6204fe5129617082792ae468d01a3f362318";

TEST(PrivateKeySigner, KnowsItsChecksummedAddress) {
    struct Row {
        const char* key;
        const char* address;
    };
    const Row rows[] = {
        {kKeyOne, "0x7E5F4552091A69125d5DfCb7b8C2659029395Bdf"},
        {kTestKey, "0x2c7536E3605D9C16a7a3D7b1898e529396a65c23"},
        {"0X4C0883A69102937D6231471B5DBB6204FE5129617082792AE468D01A3F362318",
         "0x2c7536E3605D9C16a7a3D7b1898e529396a65c23"},
    };
    for (const auto& row : rows) {
        auto signer = PrivateKeySigner::from_hex(row.key);
        // ASSERT rather than EXPECT stops the test before a failed result is dereferenced below.
        ASSERT_TRUE(signer) << row.key;
        EXPECT_EQ((*signer)->address().to_checksum_string(), row.address);
    }
}

TEST(PrivateKeySigner, RefusesKeysOutsideTheCurveOrder) {
    // The value 1 passes when padded to 64 digits in the first test, so "0x01" is refused for its
    // length, not its value.
    const char* keys[] = {
        "0x0000000000000000000000000000000000000000000000000000000000000000",
        // The curve order itself, and above it.
        "0xfffffffffffffffffffffffffffffffebaaedce6af48a03bbfd25e8cd0364141",
        "0xffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffffff",
        "0x01",
        "",
        "0x4c0883a69102937d6231471b5dbb6204fe5129617082792ae468d01a3f36231z",
    };
    for (const char* key : keys) {
        auto signer = PrivateKeySigner::from_hex(key);
        ASSERT_FALSE(signer) << key;
        // Zero, out-of-range, short, empty and non-hex keys all give the same error text.
        EXPECT_EQ(signer.error().to_string(), "Crypto error: invalid secp256k1 private key");
    }
}

TEST(PrivateKeySigner, TextFormsShowTheAddressButNeverTheKey) {
    auto signer = PrivateKeySigner::from_hex(kTestKey).value();
    std::ostringstream streamed;
    streamed << *signer;
    // Both text forms must match exactly, which keeps the key out of the debug string and the
    // stream output.
    for (const std::string& text : {signer->debug_string(), streamed.str()}) {
        EXPECT_EQ(text, "PrivateKeySigner { address: 0x2c7536E3605D9C16a7a3D7b1898e529396a65c23 }");
    }
}

TEST(Address, ChecksumFollowsEip55) {
    // The mixed-case vectors published with the checksum rule, including all-upper and
    // all-lower results.
    const char* vectors[] = {
        "0x5aAeb6053F3E94C9b9A09f33669435E7Ef1BeAed", "0xfB6916095ca1df60bB79Ce92cE3Ea74c37c5d359",
        "0xdbF03B407c01E7cD3CBea99509d93f8DDDC8C6FB", "0xD1220A0cf47c7B9Be7A2E6BA89F429762e7b9aDb",
        "0x52908400098527886E0F7030069857D2E4169EE7", "0x8617E340B3D01FA5F11F306F4090FD50E238070D",
        "0xde709f2102306220921060314715629080e2fb77", "0x27b1fdb04752bbc536007a920d24acb045561c26",
    };
    for (const std::string vector : vectors) {
        std::string lower = vector;
        // std::tolower gets an unsigned char value, since a negative char would be undefined
        // input.
        for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const auto address = Address::from_hex(lower);
        ASSERT_TRUE(address) << vector;
        // Parsing the lower-case form and checksumming it must restore the published mixed case
        // exactly.
        EXPECT_EQ(address->to_checksum_string(), vector);
        EXPECT_EQ(address->to_lower_hex_string(), lower);
    }
}

TEST(Address, ParsingNeedsThePrefixAndFortyDigits) {
    // Refused in turn: no prefix, 39 digits, 42 digits, the prefix alone, and empty text.
    for (const char* text :
         {"7E5F4552091A69125d5DfCb7b8C2659029395Bdf", "0x7E5F4552091A69125d5DfCb7b8C2659029395Bd",
          "0x7E5F4552091A69125d5DfCb7b8C2659029395Bdf00", "0x", ""}) {
        EXPECT_FALSE(Address::from_hex(text)) << text;
    }
}

TEST(Wallet, FindsSignersByAddress) {
    auto one = PrivateKeySigner::from_hex(kKeyOne).value();
    auto other = PrivateKeySigner::from_hex(kTestKey).value();
    Wallet wallet(one);
    // find returns the very signer pointer that was added, or nullptr for an unknown address.
    EXPECT_EQ(wallet.find(one->address()), one);
    EXPECT_EQ(wallet.find(other->address()), nullptr);
    wallet.add(other);
    EXPECT_EQ(wallet.find(other->address()), other);
    // The signer added second is listed first, so the listing is not in insertion order.
    EXPECT_EQ(wallet.debug_string(),
              "Wallet { signers: [0x2c7536E3605D9C16a7a3D7b1898e529396a65c23, "
              "0x7E5F4552091A69125d5DfCb7b8C2659029395Bdf] }");
}

}  // namespace
