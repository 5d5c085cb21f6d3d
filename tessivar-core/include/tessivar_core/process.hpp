#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <utility>

namespace tessivar_core::process {

// Reaches, from the tests, the locks that a fork may find held.
struct ForkProbe;

// How many forks separate this process from the one that first asked: 0 there, one
// more in each child, whichever thread forked. What cannot cross a fork (threads,
// their locks and queues, connections shared with the parent) remembers the
// generation that built it and is built afresh on first use where it differs; the
// parent's copy is then left untouched, never used and never freed.
std::uint64_t generation();

// Keeps what a forked child found of its parent's work (a task's state, a thread's
// connections) unreachable for good: freeing it would run parts of tasks that exist
// only in the parent, or close what the parent still uses.
template <class T>
void leave_behind(std::shared_ptr<T> left) {
    if (left) static_cast<void>(new std::shared_ptr<T>(std::move(left)));
}

// Held over work that a child must never find half done: one-time set-ups and calls
// into the HTTP library's process-wide state (guarded there by a lock of its own).
// fork() waits until no thread holds it. Keep what runs under it short, free of other
// locks and of the Python interpreter.
std::unique_lock<std::mutex> hold_off_fork();

// A value made by its first user and kept, never freed, for the life of the process:
// what a local static gives, without the local static's guard, on which a child would
// wait for good if another thread was making the value at the fork.
template <class T>
class MadeOnce {
  public:
    constexpr MadeOnce() = default;
    MadeOnce(const MadeOnce&) = delete;
    MadeOnce& operator=(const MadeOnce&) = delete;

    template <class Make>
    const T& get(Make&& make) {
        if (const T* made = made_.load(std::memory_order_acquire)) return *made;
        const auto no_fork = hold_off_fork();
        const T* made = made_.load(std::memory_order_relaxed);
        if (made == nullptr) {
            made = new T(std::forward<Make>(make)());
            made_.store(made, std::memory_order_release);
        }
        return *made;
    }

  private:
    std::atomic<const T*> made_{nullptr};
};

// A mutex that a forked child can always take. The child has only the thread that
// forked, so a lock that another thread held at the fork would never be given back
// there: each process generation locks a mutex of its own, and the parent's is never
// touched again. What the lock guarded is left as the fork found it, possibly half
// changed; code that runs in a child resets it or reads only what a torn copy cannot
// harm.
template <class M>
class PerProcess {
  public:
    PerProcess() : generation_(generation()) {}
    ~PerProcess() {
        // One left by a parent is not this process's to free.
        Later* later = later_.load(std::memory_order_acquire);
        if (later != nullptr && later->generation == generation()) delete later;
    }
    PerProcess(const PerProcess&) = delete;
    PerProcess& operator=(const PerProcess&) = delete;

    void lock() { current().lock(); }
    bool try_lock() { return current().try_lock(); }
    void unlock() { current().unlock(); }
    void lock_shared() { current().lock_shared(); }
    bool try_lock_shared() { return current().try_lock_shared(); }
    void unlock_shared() { current().unlock_shared(); }

  private:
    struct Later {
        std::uint64_t generation;
        M mutex;
    };

    M& current() {
        const std::uint64_t now = generation();
        if (now == generation_) return first_;
        Later* later = later_.load(std::memory_order_acquire);
        for (;;) {
            if (later != nullptr && later->generation == now) return later->mutex;
            // The first lock in this process: the thread that installs its mutex wins.
            auto* fresh = new Later{now, {}};
            if (later_.compare_exchange_strong(later, fresh, std::memory_order_acq_rel,
                                               std::memory_order_acquire)) {
                return fresh->mutex;
            }
            delete fresh;
        }
    }

    const std::uint64_t generation_;
    M first_;
    std::atomic<Later*> later_{nullptr};
};

using Mutex = PerProcess<std::mutex>;
using SharedMutex = PerProcess<std::shared_mutex>;

}  // namespace tessivar_core::process
