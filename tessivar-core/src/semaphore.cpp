#include "tessivar_core/semaphore.hpp"

#include <new>
#include <optional>
#include <stdexcept>

#include <boost/asio/any_completion_handler.hpp>
#include <boost/asio/associated_cancellation_slot.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/use_awaitable.hpp>

#include "tessivar_core/process.hpp"
#include "tessivar_core/stored_handler.hpp"

namespace tessivar_core::client {

namespace asio = boost::asio;
using boost::system::error_code;
using Handler = detail::StoredHandler<void(error_code, Permit)>;

struct Semaphore::Waiter {
    std::optional<Handler> handler;
    std::list<std::shared_ptr<Waiter>>::iterator position;
    bool queued = false;
};

// Takes a cancelled waiter out of the queue and ends its wait with operation_aborted.
// Cancellation that arrives after the permit was handed over changes nothing.
struct Semaphore::CancelWait {
    std::shared_ptr<Semaphore> semaphore;
    std::shared_ptr<Waiter> waiter;

    void operator()(asio::cancellation_type type) const {
        if (type == asio::cancellation_type::none) return;
        std::optional<Handler> handler;
        {
            std::lock_guard lock(semaphore->mutex_);
            if (!waiter->queued) return;
            semaphore->waiters_.erase(waiter->position);
            waiter->queued = false;
            handler = std::move(waiter->handler);
        }
        std::move(*handler).complete(error_code(asio::error::operation_aborted), Permit());
    }
};

struct Semaphore::Initiation {
    std::shared_ptr<Semaphore> semaphore;

    template <class CompletionHandler>
    void operator()(CompletionHandler&& completion) const {
        auto slot = asio::get_associated_cancellation_slot(completion);
        Handler handler(std::forward<CompletionHandler>(completion));
        std::unique_lock lock(semaphore->mutex_);
        semaphore->start_over_after_fork();
        if (semaphore->available_ > 0) {
            --semaphore->available_;
            lock.unlock();
            std::move(handler).complete(error_code(), Permit(semaphore));
            return;
        }
        auto waiter = std::make_shared<Waiter>();
        waiter->handler.emplace(std::move(handler));
        waiter->position = semaphore->waiters_.insert(semaphore->waiters_.end(), waiter);
        waiter->queued = true;
        // Installed before the lock goes, so that no grant can race the installation.
        if (slot.is_connected()) slot.template emplace<CancelWait>(semaphore, waiter);
    }
};

Permit& Permit::operator=(Permit&& other) noexcept {
    if (this != &other) {
        release();
        semaphore_ = std::move(other.semaphore_);
    }
    return *this;
}

void Permit::release() {
    if (auto semaphore = std::move(semaphore_)) semaphore->give_back();
}

std::shared_ptr<Semaphore> Semaphore::create(std::size_t permits) {
    if (permits > max_permits) {
        throw std::invalid_argument("a semaphore holds at most 2305843009213693951 permits");
    }
    return std::shared_ptr<Semaphore>(new Semaphore(permits));
}

Semaphore::Semaphore(std::size_t permits)
    : permits_(permits), available_(permits), generation_(process::generation()) {}

void Semaphore::start_over_after_fork() {
    const auto generation = process::generation();
    if (generation == generation_) return;
    generation_ = generation;
    available_ = permits_;
    // The parent's waiters are neither completed nor freed: either would run parts of
    // tasks that exist only in the parent. The list is not even read (a parent thread
    // may have been changing it at the fork): a new one takes its place, and its
    // nodes stay where they are.
    new (&waiters_) std::list<std::shared_ptr<Waiter>>();
}

asio::awaitable<Permit> Semaphore::acquire() {
    {
        std::lock_guard lock(mutex_);
        start_over_after_fork();
        if (available_ > 0) {
            --available_;
            co_return Permit(shared_from_this());
        }
    }
    // Named: see the co_await note in tessivar_core/result.hpp.
    Initiation initiation{shared_from_this()};
    co_return co_await asio::async_initiate<const asio::use_awaitable_t<>&,
                                            void(error_code, Permit)>(std::move(initiation),
                                                                      asio::use_awaitable);
}

void Semaphore::give_back() {
    std::unique_lock lock(mutex_);
    if (waiters_.empty()) {
        ++available_;
        return;
    }
    auto waiter = std::move(waiters_.front());
    waiters_.pop_front();
    waiter->queued = false;
    Handler handler = std::move(*waiter->handler);
    lock.unlock();
    std::move(handler).complete(error_code(), Permit(shared_from_this()));
}

std::size_t Semaphore::available_permits() const {
    std::lock_guard lock(mutex_);
    return available_;
}

std::size_t Semaphore::waiting() const {
    std::lock_guard lock(mutex_);
    return waiters_.size();
}

}  // namespace tessivar_core::client
