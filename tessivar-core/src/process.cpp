#include "tessivar_core/process.hpp"

#include <pthread.h>

#include <atomic>

namespace tessivar_core::process {
namespace {

std::atomic<std::uint64_t> g_generation{0};

void count_fork_in_child() {
    g_generation.fetch_add(1, std::memory_order_relaxed);
}

}  // namespace

std::uint64_t generation() {
    // Watching starts before anything can have remembered a generation.
    static const bool watching = pthread_atfork(nullptr, nullptr, &count_fork_in_child) == 0;
    static_cast<void>(watching);
    return g_generation.load(std::memory_order_relaxed);
}

}  // namespace tessivar_core::process
