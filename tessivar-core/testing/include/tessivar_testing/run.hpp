#pragma once
// Runs a coroutine to completion from a test's own thread.
#include <optional>
#include <utility>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_future.hpp>

namespace test {

namespace asio = boost::asio;

// co_spawn wants results it can default-construct; an optional always is.
template <class T>
asio::awaitable<std::optional<T>> wrap(asio::awaitable<T> task) {
    co_return co_await std::move(task);
}

// Runs one coroutine to completion on a fresh io_context and gives its result.
template <class T>
T run(asio::awaitable<T> task) {
    asio::io_context io;
    auto future = asio::co_spawn(io, wrap(std::move(task)), asio::use_future);
    io.run();
    return *future.get();
}

// The same on a given context, which must outlive every client the coroutine used: a
// client's transport thread may still hold an executor of the context for a moment
// after the last answer.
template <class T>
T run(asio::io_context& io, asio::awaitable<T> task) {
    io.restart();
    auto future = asio::co_spawn(io, wrap(std::move(task)), asio::use_future);
    io.run();
    return *future.get();
}

inline void run(asio::awaitable<void> task) {
    asio::io_context io;
    auto future = asio::co_spawn(io, std::move(task), asio::use_future);
    io.run();
    future.get();
}

}  // namespace test
