#pragma once
#include <cstddef>
#include <cstdint>
#include <list>
#include <memory>

#include <boost/asio/awaitable.hpp>

#include "tessivar_core/process.hpp"

namespace tessivar_core::client {

class Semaphore;

// One permit of a Semaphore. It goes back when released or destroyed, whichever
// way its holder ends, cancellation included.
class Permit {
  public:
    Permit() = default;
    Permit(Permit&& other) noexcept = default;
    Permit& operator=(Permit&& other) noexcept;
    ~Permit() { release(); }

    // Gives the permit back now; later calls do nothing.
    void release();
    explicit operator bool() const { return semaphore_ != nullptr; }

  private:
    friend class Semaphore;
    explicit Permit(std::shared_ptr<Semaphore> semaphore) : semaphore_(std::move(semaphore)) {}

    std::shared_ptr<Semaphore> semaphore_;
};

// An asynchronous counting semaphore. Waiters are served first come, first served;
// a waiter that is cancelled leaves the queue at once and takes nothing. In a forked
// child it starts over with every permit free.
class Semaphore : public std::enable_shared_from_this<Semaphore> {
  public:
    // The most permits a semaphore holds.
    static constexpr std::size_t max_permits = (std::size_t{1} << 61) - 1;

    // Throws std::invalid_argument above `max_permits`.
    static std::shared_ptr<Semaphore> create(std::size_t permits);

    // Completes with a permit once one is free.
    boost::asio::awaitable<Permit> acquire();

    std::size_t available_permits() const;
    std::size_t waiting() const;

  private:
    friend class Permit;
    friend struct process::ForkProbe;
    struct Waiter;
    struct Initiation;
    struct CancelWait;

    explicit Semaphore(std::size_t permits);
    void give_back();
    // In a forked child, forgets the permits and waits of the parent's tasks, which
    // never run there: the child starts with every permit free. Call with `mutex_` held.
    void start_over_after_fork();

    // Of this process: a child never waits on a parent thread's hold.
    mutable process::Mutex mutex_;
    const std::size_t permits_;
    std::size_t available_;
    std::list<std::shared_ptr<Waiter>> waiters_;
    std::uint64_t generation_;
};

}  // namespace tessivar_core::client
