#pragma once
#include <memory>
#include <new>
#include <utility>

#include <boost/asio/any_completion_handler.hpp>
#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/associated_executor.hpp>
#include <boost/asio/post.hpp>

namespace tessivar_core::detail {

// A completion handler put aside until another thread completes it, together with
// the executor it has to run on (taken before type erasure hides its full type).
template <class Signature>
class StoredHandler;

template <class... Args>
class StoredHandler<void(Args...)> {
  public:
    template <class Handler>
    explicit StoredHandler(Handler&& handler)
        : executor_(boost::asio::get_associated_executor(handler)),
          handler_(std::forward<Handler>(handler)) {}

    // Runs the handler on its own executor, never inline: the caller may hold
    // locks, or be a thread that must not run user code.
    void complete(Args... args) && {
        boost::asio::post(executor_,
                          [handler = std::move(handler_), ... args = std::move(args)]() mutable {
                              std::move(handler)(std::move(args)...);
                          });
    }

    // As complete(), for a caller that must not lose the handler: when posting finds no
    // memory, the handler stays here untouched and false comes back, to be tried again.
    bool try_complete(Args... args) & noexcept {
        // The handler moves into the shared holder only once that exists, and back out
        // if the post fails: Asio's post gives back nothing it was handed.
        std::shared_ptr<Erased> held;
        try {
            held = std::make_shared<Erased>(std::move(handler_));
        } catch (const std::bad_alloc&) {
            return false;
        }
        try {
            boost::asio::post(executor_, [held, args...]() mutable {
                Erased handler = std::move(*held);
                std::move(handler)(std::move(args)...);
            });
        } catch (const std::bad_alloc&) {
            // Swapped, not move-assigned: that assignment recurses in this Boost version.
            handler_.swap(*held);
            return false;
        }
        return true;
    }

  private:
    using Erased = boost::asio::any_completion_handler<void(Args...)>;

    boost::asio::any_io_executor executor_;
    Erased handler_;
};

}  // namespace tessivar_core::detail
