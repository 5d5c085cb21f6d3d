/*
 * Checks typed-data hashing and signing for the CLOB authentication attestation. The domain type
 * text must list only the members set. The published mail example pins the separator, the digest
 * and a deterministic signature. The ClobAuth rows pin struct hash, separator, digest and
 * signature for each key, chain, time and nonce. Each signature is also checked by recovering its
 * address with libsecp256k1 directly, apart from the signer under test. A 32-nonce sweep checks
 * the signature's text shape and that both v values occur.
 */
#include <gtest/gtest.h>
#include <secp256k1.h>
#include <secp256k1_recovery.h>

#include <algorithm>
#include <array>
#include <string>

#include "tessivar_clob/account/private_key_signer.hpp"
#include "tessivar_clob/core/eip712.hpp"
#include "tessivar_clob/core/eip712/domain.hpp"
#include "tessivar_clob/core/eip712/protocol.hpp"
#include "tessivar_clob/core/encoding.hpp"
#include "tessivar_clob/core/keccak.hpp"

namespace {

using tessivar_clob::account::PrivateKeySigner;
using tessivar_clob::core::Hash32;
using tessivar_clob::core::to_hex;
using tessivar_clob::types::Address;
namespace eip712 = tessivar_clob::core::eip712;
namespace protocol = tessivar_clob::core::eip712::protocol;

Hash32 hash_from_hex(std::string_view hex) {
    Hash32 out;
    // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that returns
    // a value.
    EXPECT_TRUE(tessivar_clob::core::from_hex(hex, out)) << hex;
    return out;
}

// The address whose key made the signature, recovered by libsecp256k1 on its own.
std::string recover_address(const std::string& signature, const Hash32& digest) {
    // r, s and v in 65 bytes. from_hex takes exactly 130 digits after 0x, so any other length
    // comes back as malformed.
    std::array<std::uint8_t, 65> rsv;
    if (!signature.starts_with("0x") ||
        !tessivar_clob::core::from_hex(std::string_view(signature).substr(2), rsv)) {
        return "malformed signature";
    }
    secp256k1_context* ctx = secp256k1_context_create(SECP256K1_CONTEXT_NONE);
    secp256k1_ecdsa_recoverable_signature sig;
    secp256k1_pubkey pubkey;
    std::string result = "recovery failed";
    // v is 27 or 28 in these signatures and the library takes a recovery id, so 28 (0x1c) becomes
    // 1.
    if (secp256k1_ecdsa_recoverable_signature_parse_compact(ctx, &sig, rsv.data(), rsv[64] - 27) &&
        secp256k1_ecdsa_recover(ctx, &pubkey, &sig, digest.data())) {
        std::array<std::uint8_t, 65> point;
        std::size_t len = point.size();
        secp256k1_ec_pubkey_serialize(ctx, point.data(), &len, &pubkey, SECP256K1_EC_UNCOMPRESSED);
        // The uncompressed point starts with a prefix byte that is skipped. The address is the
        // last 20 bytes of the Keccak-256 of the 64-byte x and y.
        const Hash32 hash = tessivar_clob::core::keccak256(std::span(point).subspan(1));
        Address::Bytes bytes;
        std::copy(hash.end() - 20, hash.end(), bytes.begin());
        result = Address(bytes).to_checksum_string();
    }
    secp256k1_context_destroy(ctx);
    return result;
}

TEST(Eip712Domain, TypeTextListsOnlyThePresentMembers) {
    EXPECT_EQ(protocol::clob_auth_domain(137).type_text(),
              "EIP712Domain(string name,string version,uint256 chainId)");
    EXPECT_EQ(eip712::Domain{.name = "x"}.type_text(), "EIP712Domain(string name)");
    // The order stays name, version, chainId, verifyingContract, salt whichever members are set.
    // An empty domain still yields the empty parentheses.
    EXPECT_EQ((eip712::Domain{.chain_id = 1, .verifying_contract = Address{}, .salt = Hash32{}})
                  .type_text(),
              "EIP712Domain(uint256 chainId,address verifyingContract,bytes32 salt)");
    EXPECT_EQ(eip712::Domain{}.type_text(), "EIP712Domain()");
}

// The worked example published with the typed-data standard (a mail from Cow to Bob):
// its domain separator, digest and signature are public known answers.
TEST(Eip712, PublishedMailExample) {
    const eip712::Domain domain{
        .name = "Ether Mail",
        .version = "1",
        .chain_id = 1,
        .verifying_contract = Address::from_hex("0xCcCCccccCCCCcCCCCCCcCcCccCcCCCcCcccccccC"),
    };
    EXPECT_EQ(to_hex(domain.separator()),
              "f2cee375fa42b42143804025fc449deafd50cc031ca257e0b194a650a912090f");
    const Hash32 mail =
        hash_from_hex("c52c0ee5d84264471806290a3f2c4cecfc5490626bf912d01f240d7a274b371e");
    // signing_digest takes the already hashed mail struct, so only the domain and the final
    // combining step are tested here.
    const Hash32 digest = eip712::signing_digest(domain, mail);
    EXPECT_EQ(to_hex(digest), "be609aee343fb3c4b28e1df9e632fca64fcfaede20f02e86244efddf30957bd2");

    const Hash32 cow = tessivar_clob::core::keccak256("cow");
    // The private key is the Keccak-256 of the text cow; from_bytes takes those 32 bytes.
    auto signer = PrivateKeySigner::from_bytes(cow).value();
    EXPECT_EQ(signer->address().to_checksum_string(), "0xCD2a3d9F938E13CD947Ec05AbC7FE734Df8DD826");
    const auto signature = signer->sign_hash(digest).value();
    // The signer is deterministic, so all 65 bytes can be compared; the final 1c is v = 28.
    EXPECT_EQ(to_hex(signature.to_rsv()),
              "4355c47d63924e8a72e509b65029052eb6c299d53a04e167c5775fd466751c9d"
              "07299936d304c153f6443dfa05f40ff007d72911b6f72307f996231605b91562"
              "1c");
}

TEST(ClobAuth, AttestationHasTheFixedTexts) {
    // With Address{} and the largest nonce, the timestamp is kept as decimal text and the nonce as
    // a number.
    const auto auth = protocol::ClobAuth::attest(Address{}, 1700000000, 4294967295u);
    EXPECT_EQ(auth.timestamp, "1700000000");
    EXPECT_EQ(auth.nonce, 4294967295u);
    EXPECT_EQ(auth.message, "This message attests that I control the given wallet");
    // These lengths catch an added or dropped character in the type string or attestation text.
    // Either change would alter every struct hash below.
    EXPECT_EQ(protocol::kClobAuthType.size(), 71u);
    EXPECT_EQ(protocol::kAttestation.size(), 52u);
}

// Expected values from an independent Keccak-256, EIP-712 and RFC 6979 implementation.
TEST(ClobAuth, DigestAndSignatureKnownAnswers) {
    struct Row {
        const char* key;
        std::uint64_t chain_id;
        std::uint64_t timestamp;
        std::uint32_t nonce;
        const char* struct_hash;
        const char* domain;
        const char* digest;
        const char* signature;
    };
    const Row rows[] = {
        {"0x0000000000000000000000000000000000000000000000000000000000000001", 137, 1700000000, 0,
         "24e7648658c0da5f718ceb894dbce7621de43daa3bba853edb96edcc4c7fdb1b",
         "cfc66be2a3b30464cb3b588324101f660c9a205fa76e8e5f83ee16a528e1c4cb",
         "29cc0fe956d73b8f2962f2e3939a1248a4b094e07b914f8ef1ece85c7ee7e59a",
         "0xb091cdd346fe092636d3c3241854a5a32fc4017671a2fdf4b4636180659cbfa869016396be036686"
         "7109d74a036d12068c1bd12b53243f7e56f4879da762d3cf1c"},
        {"0x0000000000000000000000000000000000000000000000000000000000000001", 80002, 1234567890,
         4294967295u, "c925197f78aaf657ea1c45f7dc1c54c7559c86684e4a306c864c9f2f37d4c75c",
         "a1df8f4e3112eaee2448fbec9ab79f68278407e49d9cf52e3dd3d9692fcac9b6",
         "821d59b091dd7c6d24a59e74d27d17104d466bdc0f1ca8f8e4b78272e236b5b8",
         "0x956c8ab72b80a11b95b6100e7e34c663163f52891b27bca3c2fb9e34dbf06d37139fb31c811faa2d"
         "9764b84d1c83484a270a4bfefd338858d0ca7212c8777f331b"},
        {"0x4c0883a69102937d6231471b5dbb6204fe5129617082792ae468d01a3f362318", 137, 1700000000, 0,
         "cdfc6372ae9a6261756c2761c39009f55dce223c801672e1518e813d5b167fdb",
         "cfc66be2a3b30464cb3b588324101f660c9a205fa76e8e5f83ee16a528e1c4cb",
         "b4ca6cadf435b394f37d55fe6730d2276aab5e56dd314d32c34f7bad0286b188",
         "0xaa541ee28fab54d848c37e4d6c69ce3bca78c3c67bbfe102e9736de2589f18573619c82c113a99cb"
         "d31a576b4166a9b2964de7a6845770dc4beb1ad757c4ae1d1b"},
        {"0x4c0883a69102937d6231471b5dbb6204fe5129617082792ae468d01a3f362318", 80002, 1234567890,
         4294967295u, "f074097edbf55b8ad63a008645a988e2a1e249a0ba1a842dbda0a1e016943230",
         "a1df8f4e3112eaee2448fbec9ab79f68278407e49d9cf52e3dd3d9692fcac9b6",
         "c9b03f95b39d8715293d5d318a3e46db0b5597d3da73f7cb2092b8f88a2966ad",
         "0xb4b6fc9397bf940a6d4ac919574a0c90447f5f23e61da4744028008ab03396c52a4a13dc8a59613e"
         "0f0c2c4047278cc3c419e5cc32ba67cda8d57e184da261961c"},
    };
    // Rows 1 and 3 share chain 137 and rows 2 and 4 share 80002, so their separators match
    // pairwise. Between such rows only the signer's address changes the struct hash.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.digest);
        auto signer = PrivateKeySigner::from_hex(row.key).value();
        const auto auth = protocol::ClobAuth::attest(signer->address(), row.timestamp, row.nonce);
        EXPECT_EQ(to_hex(auth.struct_hash()), row.struct_hash);
        EXPECT_EQ(to_hex(protocol::clob_auth_domain(row.chain_id).separator()), row.domain);
        const Hash32 digest = protocol::signing_digest(auth, row.chain_id);
        EXPECT_EQ(to_hex(digest), row.digest);

        // sign_clob_auth builds the attestation itself. Its signature must therefore recover
        // against the digest computed step by step above.
        const auto signature =
            eip712::sign_clob_auth(*signer, row.chain_id, row.timestamp, row.nonce);
        ASSERT_TRUE(signature);
        EXPECT_EQ(*signature, row.signature);
        EXPECT_EQ(recover_address(*signature, digest), signer->address().to_checksum_string());
    }
}

TEST(ClobAuth, SignatureShapeAndRecoveryOverManyInputs) {
    auto signer = PrivateKeySigner::from_hex(
                      "0x4c0883a69102937d6231471b5dbb6204fe5129617082792ae468d01a3f362318")
                      .value();
    bool saw_27 = false, saw_28 = false;
    // The timestamp moves with the nonce, so the 32 digests differ. Among their fixed signatures
    // both v values occur.
    for (std::uint32_t nonce = 0; nonce < 32; ++nonce) {
        const auto signature = eip712::sign_clob_auth(*signer, 137, 1700000000 + nonce, nonce);
        ASSERT_TRUE(signature);
        // 0x, then 64 digits of r, 64 of s and 2 of v: 132 characters, lower-case after the
        // prefix.
        ASSERT_EQ(signature->size(), 132u);
        EXPECT_TRUE(std::all_of(signature->begin() + 2, signature->end(), [](char c) {
            return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
        }));
        // Offset 130 holds the last two digits, the v byte.
        const std::string v = signature->substr(130);
        ASSERT_TRUE(v == "1b" || v == "1c") << v;
        (v == "1b" ? saw_27 : saw_28) = true;
        const auto auth = protocol::ClobAuth::attest(signer->address(), 1700000000 + nonce, nonce);
        EXPECT_EQ(recover_address(*signature, protocol::signing_digest(auth, 137)),
                  signer->address().to_checksum_string());
    }
    EXPECT_TRUE(saw_27 && saw_28);
}

}  // namespace
