#pragma once
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include <boost/asio/associated_cancellation_slot.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/system/system_error.hpp>

#include "tessivar_core/process.hpp"
#include "tessivar_core/stored_handler.hpp"

namespace tessivar_core::client {

// One value passed from the task that makes it to a task that waits for it, on any
// threads. Putting the value never fails and never loses it, whatever became of the
// waits before: a wait that is cancelled ends with operation_aborted and leaves the
// value, here already or still to come, to the next wait.
template <class T>
class Handoff : public std::enable_shared_from_this<Handoff<T>> {
  public:
    static std::shared_ptr<Handoff> create() { return std::shared_ptr<Handoff>(new Handoff()); }

    // Hands the value to the wait in progress, or keeps it for the next one. Once only.
    void put(T value) {
        std::unique_lock lock(mutex_);
        if (!waiter_) {
            value_.emplace(std::move(value));
            return;
        }
        Handler handler = std::move(*std::exchange(waiter_, nullptr)->handler);
        lock.unlock();
        std::move(handler).complete(boost::system::error_code(), std::move(value));
    }

    // Completes with the value once it is here. One wait at a time; a cancelled wait
    // throws operation_aborted.
    boost::asio::awaitable<T> take() {
        {
            std::lock_guard lock(mutex_);
            if (value_) co_return *std::exchange(value_, std::nullopt);
        }
        // Named: see the co_await note in tessivar_core/result.hpp.
        Initiation initiation{this->shared_from_this()};
        std::optional<T> value =
            co_await boost::asio::async_initiate<const boost::asio::use_awaitable_t<>&,
                                                 void(boost::system::error_code, std::optional<T>)>(
                std::move(initiation), boost::asio::use_awaitable);
        co_return std::move(*value);
    }

  private:
    using Handler =
        tessivar_core::detail::StoredHandler<void(boost::system::error_code, std::optional<T>)>;

    // One wait. Its cancellation acts only while it is the wait in progress: a
    // cancellation slot may outlive the wait that filled it.
    struct Waiter {
        std::optional<Handler> handler;
    };

    struct CancelWait {
        std::shared_ptr<Handoff> handoff;
        std::shared_ptr<Waiter> waiter;

        void operator()(boost::asio::cancellation_type type) const {
            if (type == boost::asio::cancellation_type::none) return;
            std::unique_lock lock(handoff->mutex_);
            if (handoff->waiter_ != waiter) return;
            handoff->waiter_.reset();
            Handler handler = std::move(*waiter->handler);
            lock.unlock();
            std::move(handler).complete(
                boost::system::error_code(boost::asio::error::operation_aborted), std::nullopt);
        }
    };

    struct Initiation {
        std::shared_ptr<Handoff> handoff;

        template <class CompletionHandler>
        void operator()(CompletionHandler&& completion) const {
            auto slot = boost::asio::get_associated_cancellation_slot(completion);
            Handler handler(std::forward<CompletionHandler>(completion));
            std::unique_lock lock(handoff->mutex_);
            if (handoff->value_) {
                // Put while the wait was being set up.
                std::optional<T> value = std::exchange(handoff->value_, std::nullopt);
                lock.unlock();
                std::move(handler).complete(boost::system::error_code(), std::move(value));
                return;
            }
            auto waiter = std::make_shared<Waiter>();
            waiter->handler.emplace(std::move(handler));
            handoff->waiter_ = waiter;
            // Installed before the lock goes, so that no put can race the installation.
            if (slot.is_connected()) slot.template emplace<CancelWait>(handoff, std::move(waiter));
        }
    };

    Handoff() = default;

    // Of this process: a child never waits on a parent thread's hold.
    process::Mutex mutex_;
    std::optional<T> value_;
    std::shared_ptr<Waiter> waiter_;  // the wait in progress
};

}  // namespace tessivar_core::client
