#include "http/library.hpp"

#include "tessivar_core/process.hpp"

#include <atomic>
#include <cstdlib>
#include <cstring>

namespace tessivar_core::http::detail {
namespace {

std::atomic<std::uint64_t> failures{0};
// Set while the initialising thread checks that the library took these functions.
thread_local bool probing = false;
bool probe_seen = false;
bool counting = false;

void* note(void* p, bool asked) {
    if (probing) probe_seen = true;
    if (p == nullptr && asked) failures.fetch_add(1, std::memory_order_relaxed);
    return p;
}

void* counted_malloc(std::size_t n) {
    return note(std::malloc(n), n != 0);
}
void* counted_calloc(std::size_t n, std::size_t size) {
    return note(std::calloc(n, size), n != 0 && size != 0);
}
void* counted_realloc(void* p, std::size_t n) {
    return note(std::realloc(p, n), n != 0);
}
char* counted_strdup(const char* s) {
    return static_cast<char*>(note(strdup(s), true));
}
void plain_free(void* p) {
    std::free(p);
}

}  // namespace

CURLcode init_library() {
    // Made once per process, and never half made in a forked child (see MadeOnce).
    static process::MadeOnce<CURLcode> made;
    return made.get([] {
        const CURLcode result =
            curl_global_init_mem(CURL_GLOBAL_DEFAULT, &counted_malloc, &plain_free,
                                 &counted_realloc, &counted_strdup, &counted_calloc);
        if (result != CURLE_OK) return result;
        // A library initialised before us keeps the functions it was given, silently.
        probing = true;
        CURL* easy = curl_easy_init();
        probing = false;
        curl_easy_cleanup(easy);
        counting = probe_seen;
        return result;
    });
}

std::optional<std::uint64_t> failed_library_allocations() {
    if (!counting) return std::nullopt;
    return failures.load(std::memory_order_relaxed);
}

}  // namespace tessivar_core::http::detail
