#pragma once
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

  private:
    boost::asio::any_io_executor executor_;
    boost::asio::any_completion_handler<void(Args...)> handler_;
};

}  // namespace tessivar_core::detail
