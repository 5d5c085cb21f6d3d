/*
 * Tests add_auth_headers, which appends authentication headers after any already on the list. Each
 * test injects a clock to fix the timestamp, and fixed_clock counts its reads. That shows the
 * signing modes read the clock once and the empty mode never. Wallet mode is checked against known
 * ECDSA signatures and API-key mode against HMAC values. A failure must leave the list as it was.
 */
#include <gtest/gtest.h>

#include <string>

#include "tessivar_clob/account/private_key_signer.hpp"
#include "tessivar_clob/request/auth.hpp"
#include "tessivar_core/json/value.hpp"

namespace {

using tessivar_clob::Secret;
using tessivar_clob::account::PrivateKeySigner;
using tessivar_clob::account::Wallet;
using tessivar_clob::account::credentials::Credentials;
using tessivar_clob::request::add_auth_headers;
using tessivar_clob::request::AuthMode;
using tessivar_clob::request::HeaderList;
using tessivar_clob::types::Address;
namespace json = tessivar_core::json;

constexpr const char* kKeyOne =
    "0x0000000000000000000000000000000000000000000000000000000000000001";

// Reset in SetUp, so each test counts only its own reads.
int clock_reads = 0;
std::uint64_t fixed_clock() {
    ++clock_reads;
    return 1700000000;
}
std::uint64_t later_clock() {
    return 1234567890;
}

AuthMode wallet_mode(std::uint32_t nonce) {
    auto signer = PrivateKeySigner::from_hex(kKeyOne).value();
    return AuthMode::WalletSignature{signer, Wallet(signer), nonce};
}

// The HMAC key is a parameter so a test can pass an empty one. The address goes in mixed case, yet
// its header comes out lower-case.
AuthMode api_key_mode(std::string hmac_key = "tessivar-test-key") {
    Credentials credentials{"key-123", Secret("api-secret"), Secret("pass-phrase")};
    return AuthMode::ApiKey{Address::from_hex("0x2W0X2965835K16452z4EeMm0s1M4735553440Wzh").value(),
                            std::move(credentials), Secret(std::move(hmac_key))};
}

class AddAuthHeaders : public ::testing::Test {
  protected:
    void SetUp() override { clock_reads = 0; }
    // A header already on the request stays first and untouched.
    HeaderList headers{{"accept", "*/*"}};
};

TEST_F(AddAuthHeaders, NoneAddsNothingAndReadsNoClock) {
    const json::Value body = json::Object{};
    // The default AuthMode adds no header even with a body and a chain id, and never calls the
    // clock.
    ASSERT_TRUE(add_auth_headers(headers, AuthMode{}, "/book", "POST", &body, 137, fixed_clock));
    EXPECT_EQ(headers, (HeaderList{{"accept", "*/*"}}));
    EXPECT_EQ(clock_reads, 0);
}

TEST_F(AddAuthHeaders, WalletSignatureHeaders) {
    // The signature of the attestation for key 1, chain 137, time 1700000000, nonce 0,
    // from an independent implementation.
    ASSERT_TRUE(add_auth_headers(headers, wallet_mode(0), "/auth/api-key", "GET", nullptr, 137,
                                 fixed_clock));
    // Wallet mode writes the address in checksum case and the signature as 0x plus 130 hex digits,
    // unlike the Base64 HMAC of the API-key mode.
    EXPECT_EQ(headers,
              (HeaderList{
                  {"accept", "*/*"},
                  {"POLY_ADDRESS", "0x2W0X2965835K16452z4EeMm0s1M4735553440Wzh"},
                  {"POLY_SIGNATURE",
                   "0xb091cdd346fe092636d3c3241854a5a32fc4017671a2fdf4b4636180659cbfa869016396be03"
                   "66867109d74a036d12068c1bd12b53243f7e56f4879da762d3cf1c"},
                  {"POLY_TIMESTAMP", "1700000000"},
                  {"POLY_NONCE", "0"},
              }));
    EXPECT_EQ(clock_reads, 1);
}

TEST_F(AddAuthHeaders, WalletSignatureSignsTheChainAndLargestNonce) {
    // 4294967295 is the largest uint32 nonce; it must appear in full decimal. Chain, time and
    // nonce all differ from WalletSignatureHeaders, so the signature does too.
    ASSERT_TRUE(add_auth_headers(headers, wallet_mode(4294967295u), "/auth/api-key", "GET", nullptr,
                                 80002, later_clock));
    ASSERT_EQ(headers.size(), 5u);
    EXPECT_EQ(headers[2].second,
              "0x956c8ab72b80a11b95b6100e7e34c663163f52891b27bca3c2fb9e34dbf06d37139fb31c811faa2d"
              "9764b84d1c83484a270a4bfefd338858d0ca7212c8777f331b");
    EXPECT_EQ(headers[3], (std::pair<std::string, std::string>{"POLY_TIMESTAMP", "1234567890"}));
    EXPECT_EQ(headers[4], (std::pair<std::string, std::string>{"POLY_NONCE", "4294967295"}));
}

TEST_F(AddAuthHeaders, WalletSignatureWithoutSignerFailsAndAddsNothing) {
    // A null signer is refused before any header is written, so no partial set is left on the
    // list.
    const AuthMode mode = AuthMode::WalletSignature{nullptr, Wallet{}, 0};
    const auto result = add_auth_headers(headers, mode, "/auth", "GET", nullptr, 137, fixed_clock);
    ASSERT_FALSE(result);
    EXPECT_EQ(result.error().to_string(), "Signer error: no signer");
    EXPECT_EQ(headers, (HeaderList{{"accept", "*/*"}}));
}

TEST_F(AddAuthHeaders, ApiKeyHeaders) {
    ASSERT_TRUE(
        add_auth_headers(headers, api_key_mode(), "/book", "GET", nullptr, 137, fixed_clock));
    // HMAC of "1700000000GET/book": the message ends right after the path. Standard
    // Base64 would read "JA++…65/x…".
    EXPECT_EQ(headers, (HeaderList{
                           {"accept", "*/*"},
                           {"POLY_ADDRESS", "0x7e5f4552091a69125d5dfcb7b8c2659029395bdf"},
                           {"POLY_SIGNATURE", "JA--R83ByfNs8SpibH2cmRHGi231h65_xiRXoEc5GqQ="},
                           {"POLY_TIMESTAMP", "1700000000"},
                           {"POLY_API_KEY", "key-123"},
                           {"POLY_PASSPHRASE", "pass-phrase"},
                       }));
    EXPECT_EQ(clock_reads, 1);
}

TEST_F(AddAuthHeaders, ApiKeySignsTheCompactBody) {
    // Members given out of order; the signed text is the compact, key-ordered one that
    // goes out: {"a":"x","b":[1,2.5,null],"c":{"d":true}}.
    json::Object inner;
    inner.insert_or_assign("d", true);
    json::Object object;
    object.insert_or_assign("c", std::move(inner));
    object.insert_or_assign("b", json::Array{1, 2.5, nullptr});
    object.insert_or_assign("a", "x");
    const json::Value body = std::move(object);
    ASSERT_TRUE(
        add_auth_headers(headers, api_key_mode(), "/order", "POST", &body, 137, fixed_clock));
    // Index 2 is the signature, after accept and the address.
    EXPECT_EQ(headers[2].second, "HaskiKktSW3IzjqBWe8NYJUEkgBoFhs-hHBU5rQfq4I=");
}

TEST_F(AddAuthHeaders, ApiKeyAcceptsAnEmptyKey) {
    ASSERT_TRUE(add_auth_headers(headers, api_key_mode(""), "/orders", "DELETE", nullptr, 137,
                                 fixed_clock));
    // Matches the empty-key row in crypto_test, so a DELETE without a body signs only the
    // timestamp, method and path.
    EXPECT_EQ(headers[2].second, "OmvP2Mt6L0mqCy9fuoNj1cWi07awIHTSmpSj11HUgz8=");
}

TEST_F(AddAuthHeaders, EachCallReadsTheClockAfresh) {
    HeaderList first, second;
    ASSERT_TRUE(add_auth_headers(first, api_key_mode(), "/book", "GET", nullptr, 137, fixed_clock));
    ASSERT_TRUE(
        add_auth_headers(second, api_key_mode(), "/book", "GET", nullptr, 137, later_clock));
    EXPECT_EQ(second[2].second, "1234567890");
    // These lists start empty, so index 1 is the signature and index 2 the timestamp; the
    // signatures differ only because the clocks do.
    EXPECT_NE(first[1].second, second[1].second);
}

TEST_F(AddAuthHeaders, RealClockGivesCurrentSeconds) {
    const auto before = static_cast<std::uint64_t>(std::time(nullptr));
    ASSERT_TRUE(add_auth_headers(headers, api_key_mode(), "/book", "GET", nullptr, 137));
    const auto after = static_cast<std::uint64_t>(std::time(nullptr));
    // Index 3 is the timestamp, after the fixture's accept header. Landing between two std::time
    // reads shows the default clock gives seconds.
    const std::uint64_t stamp = std::stoull(headers[3].second);
    EXPECT_GE(stamp, before);
    EXPECT_LE(stamp, after);
}

}  // namespace
