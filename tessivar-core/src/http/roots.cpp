#include "http/roots.hpp"

#include <openssl/err.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509_vfy.h>

#include <new>

#include "tessivar_core/process.hpp"
#include "tessivar_core/tls.hpp"

namespace tessivar_core::http::detail {
namespace {

void add_certificates(X509_STORE* store, std::string_view pem) {
    BIO* bio = BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size()));
    if (bio == nullptr) return;
    while (X509* certificate = PEM_read_bio_X509(bio, nullptr, nullptr, nullptr)) {
        X509_STORE_add_cert(store, certificate);
        X509_free(certificate);
    }
    BIO_free(bio);
    // Reading stops with "no start line" at the end of the text; that is no failure.
    ERR_clear_error();
}

// Built on first use and kept for the life of the process.
X509_STORE* root_store() {
    static process::MadeOnce<X509_STORE*> store;
    return store.get([] {
        X509_STORE* s = X509_STORE_new();
        if (s != nullptr) add_certificates(s, tls::ca_bundle());
        return s;
    });
}

}  // namespace

CURLcode install_roots(CURL*, void* ssl_ctx, void*) noexcept {
    X509_STORE* store = nullptr;
    // A callback of the HTTP library, through which nothing may unwind; the first call
    // makes the store, which may find no memory.
    try {
        store = root_store();
    } catch (const std::bad_alloc&) {
        return CURLE_OUT_OF_MEMORY;
    }
    if (store == nullptr) return CURLE_SSL_CACERT_BADFILE;
    SSL_CTX_set1_cert_store(static_cast<SSL_CTX*>(ssl_ctx), store);
    return CURLE_OK;
}

void add_root_for_tests(std::string_view pem) {
    add_certificates(root_store(), pem);
}

}  // namespace tessivar_core::http::detail
