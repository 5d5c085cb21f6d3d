/*
 * Checks that Secret keeps its value across copies, moves and assignment, while every text form of
 * it shows only a placeholder. The same rule is then checked for the types that hold secrets:
 * credentials, an account built from a private-key signer, and both authenticated AuthMode
 * variants. Each of their debug_string and << outputs is scanned for the raw secret values.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <sstream>
#include <string>

#include "tessivar_clob/account/account.hpp"
#include "tessivar_clob/request/auth.hpp"
#include "tessivar_clob/secret.hpp"

namespace {

using tessivar_clob::Secret;
using tessivar_clob::account::Account;
using tessivar_clob::account::PrivateKeySigner;
using tessivar_clob::account::Wallet;
using tessivar_clob::account::credentials::Credentials;
using tessivar_clob::request::AuthMode;

// Hex private key for the signer; the debug forms below print only the address derived from it.
constexpr const char* kKey = "4c0883a69102937d6231471b5dbb6204fe5129617082792ae468d01a3f362318";

template <class T>
std::string streamed(const T& value) {
    std::ostringstream out;
    out << value;
    return out.str();
}

// Every listed secret is lowercase, so lowering the text also catches a form that prints a secret
// in capitals.
std::string lower(std::string text) {
    std::ranges::transform(text, text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

void expect_no_secret(const std::string& text) {
    for (const char* secret : {kKey, "api-secret-value", "pass-phrase-value", "hmac-key-value"}) {
        EXPECT_EQ(lower(text).find(secret), std::string::npos) << text;
    }
}

TEST(Secret, KeepsItsValueThroughCopiesAndMoves) {
    Secret original("hmac-key-value");
    Secret copy = original;
    EXPECT_EQ(copy.expose(), "hmac-key-value");
    Secret moved = std::move(copy);
    EXPECT_EQ(moved.expose(), "hmac-key-value");
    EXPECT_TRUE(copy.empty());  // NOLINT(bugprone-use-after-move): a moved-from secret is empty

    // Assignment replaces a shorter value with a longer one, then with a 100-character temporary,
    // and leaves the copied-from secret unchanged.
    Secret assigned("short");
    assigned = original;
    EXPECT_EQ(assigned.expose(), "hmac-key-value");
    assigned = Secret(std::string(100, 'x'));
    EXPECT_EQ(assigned.expose(), std::string(100, 'x'));
    EXPECT_EQ(original.expose(), "hmac-key-value");
}

TEST(Secret, EveryTextFormIsRedacted) {
    const Secret secret("api-secret-value");
    EXPECT_EQ(secret.debug_string(), "<redacted>");
    EXPECT_EQ(streamed(secret), "<redacted>");
}

TEST(Secret, NoTextFormOfAnAccountShowsASecret) {
    auto signer = PrivateKeySigner::from_hex(kKey).value();
    const Credentials credentials{"key-123", Secret("api-secret-value"),
                                  Secret("pass-phrase-value")};
    const Account account{signer, Wallet(signer), credentials, Secret("hmac-key-value")};
    const AuthMode wallet_mode = AuthMode::WalletSignature{signer, Wallet(signer), 7};
    const AuthMode api_key_mode =
        AuthMode::ApiKey{signer->address(), credentials, Secret("hmac-key-value")};

    EXPECT_EQ(credentials.debug_string(),
              R"(Credentials { api_key: "key-123", secret: <redacted>, passphrase: <redacted> })");
    // Only the signer's address appears, and the wallet lists that same address as its only
    // signer.
    EXPECT_EQ(account.debug_string(),
              "Account { signer: PrivateKeySigner { address: "
              "0x2c7536E3605D9C16a7a3D7b1898e529396a65c23 }, wallet: Wallet { signers: "
              "[0x2c7536E3605D9C16a7a3D7b1898e529396a65c23] }, credentials: " +
                  credentials.debug_string() + ", hmac_key: <redacted> }");
    EXPECT_EQ(api_key_mode.debug_string(),
              "ApiKey { address: 0x2c7536E3605D9C16a7a3D7b1898e529396a65c23, credentials: " +
                  credentials.debug_string() + ", hmac_key: <redacted> }");
    // A default AuthMode holds no credentials and prints as None.
    EXPECT_EQ(AuthMode{}.debug_string(), "None");

    // Both text forms of each holder are scanned, debug_string and <<, including the signer on its
    // own.
    for (const std::string& text :
         {credentials.debug_string(), streamed(credentials), account.debug_string(),
          streamed(account), wallet_mode.debug_string(), streamed(wallet_mode),
          api_key_mode.debug_string(), streamed(api_key_mode), streamed(*signer)}) {
        expect_no_secret(text);
    }
}

}  // namespace
