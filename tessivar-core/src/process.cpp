#include "tessivar_core/process.hpp"

#include <pthread.h>

namespace tessivar_core::process {
namespace {

std::atomic<std::uint64_t> g_generation{0};
std::mutex g_fork_gate;

void before_fork() {
    g_fork_gate.lock();
}

void after_fork_in_parent() {
    g_fork_gate.unlock();
}

void after_fork_in_child() {
    g_generation.fetch_add(1, std::memory_order_relaxed);
    g_fork_gate.unlock();
}

// At load, while the process has one thread: no fork can find this set-up half done.
[[maybe_unused]] const std::uint64_t g_watching_from_load = generation();

}  // namespace

std::uint64_t generation() {
    // Watching starts before anything can have remembered a generation.
    static const bool watching =
        pthread_atfork(&before_fork, &after_fork_in_parent, &after_fork_in_child) == 0;
    static_cast<void>(watching);
    return g_generation.load(std::memory_order_relaxed);
}

std::unique_lock<std::mutex> hold_off_fork() {
    // Taken through generation(), so that the fork handlers are in place first.
    static_cast<void>(generation());
    return std::unique_lock(g_fork_gate);
}

}  // namespace tessivar_core::process
