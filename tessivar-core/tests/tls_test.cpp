#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <httplib.h>

#include <filesystem>
#include <fstream>

#include "http/roots.hpp"
#include "tessivar_core/http/transport.hpp"
#include "tessivar_testing/run.hpp"

namespace {

using namespace tessivar_core::http;

// A self-signed certificate for 127.0.0.1, written to files for the TLS server.
struct Certificate {
    std::string pem;
    std::filesystem::path cert_path, key_path;

    // Builds a key and an X.509 certificate signed with that same key, whose subject and issuer
    // are both CN 127.0.0.1. It keeps the PEM text in memory and writes the certificate and the
    // unencrypted key to the temporary directory.
    Certificate() {
        EVP_PKEY* key = EVP_EC_gen("P-256");
        X509* x = X509_new();
        // The version field counts from zero, so 2 means X.509 v3, which the extensions added
        // below require.
        X509_set_version(x, 2);
        ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
        // Valid from 60 seconds ago until an hour ahead, which covers the whole test run.
        X509_gmtime_adj(X509_getm_notBefore(x), -60);
        X509_gmtime_adj(X509_getm_notAfter(x), 3600);
        X509_set_pubkey(x, key);
        X509_NAME* name = X509_get_subject_name(x);
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
        X509_set_issuer_name(x, name);
        X509V3_CTX ctx;
        X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
        // The IP subject alternative name is what the host name check matches; CA:TRUE lets the
        // certificate stand as its own root once added to the roots.
        for (auto [nid, value] : {std::pair{NID_subject_alt_name, "IP:127.0.0.1"},
                                  std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
            X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
            X509_add_ext(x, ext, -1);
            X509_EXTENSION_free(ext);
        }
        X509_sign(x, key, EVP_sha256());

        const auto dir = std::filesystem::temp_directory_path();
        // The process id keeps test processes that run at the same time from overwriting each
        // other's files.
        const auto stem = "tessivar-tls-" + std::to_string(::getpid());
        cert_path = dir / (stem + ".crt");
        key_path = dir / (stem + ".key");
        BIO* bio = BIO_new(BIO_s_mem());
        PEM_write_bio_X509(bio, x);
        char* data = nullptr;
        const long size = BIO_get_mem_data(bio, &data);
        pem.assign(data, static_cast<std::size_t>(size));
        BIO_free(bio);
        std::ofstream(cert_path) << pem;
        FILE* f = std::fopen(key_path.c_str(), "w");
        PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
        std::fclose(f);
        X509_free(x);
        EVP_PKEY_free(key);
    }
    ~Certificate() {
        std::filesystem::remove(cert_path);
        std::filesystem::remove(key_path);
    }
};

class Tls : public ::testing::Test {
  protected:
    // Declared before server on purpose: members are built in declaration order, and the server's
    // constructor reads the files this member writes.
    Certificate certificate;
    httplib::SSLServer server{certificate.cert_path.c_str(), certificate.key_path.c_str()};
    int port = 0;
    std::thread thread;

    void SetUp() override {
        server.Get("/secure", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("[]", "application/json");
        });
        port = server.bind_to_any_port("127.0.0.1");
        // TearDown stops the server, which makes listen_after_bind return, and only then joins
        // this thread.
        thread = std::thread([this] { server.listen_after_bind(); });
    }
    void TearDown() override {
        server.stop();
        thread.join();
    }

    // Returns the status as text on success and the error's text otherwise, so tests compare both
    // cases as strings.
    std::string get(const std::string& host) {
        auto transport = *Transport::create({});
        const auto url = "https://" + host + ":" + std::to_string(port) + "/secure";
        auto answer = test::run(transport->send(HttpRequest{Method::Get, url, {}, {}}));
        if (!answer) return answer.error().to_string();
        return std::to_string(answer->status());
    }
};

TEST_F(Tls, RefusesAPeerOutsideTheBuiltInRoots) {
    const auto url = "https://127.0.0.1:" + std::to_string(port) + "/secure";
    EXPECT_EQ(get("127.0.0.1"), "error sending request for url (" + url + ")");
}

TEST_F(Tls, TrustsTheBuiltInRootsAndChecksTheName) {
    detail::add_root_for_tests(certificate.pem);
    EXPECT_EQ(get("127.0.0.1"), "200");
    // The certificate names 127.0.0.1 only.
    const auto url = "https://localhost:" + std::to_string(port) + "/secure";
    // The certificate is trusted now, but localhost is not among its names, so only the name check
    // can fail here.
    EXPECT_EQ(get("localhost"), "error sending request for url (" + url + ")");
}

}  // namespace
