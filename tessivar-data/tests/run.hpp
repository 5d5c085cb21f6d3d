#pragma once
#include <optional>

#include <boost/asio/awaitable.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/asio/use_future.hpp>

namespace test_support {

// co_spawn wants results it can default-construct; an optional always is.
template <class T>
boost::asio::awaitable<std::optional<T>> wrap(boost::asio::awaitable<T> task) {
    co_return co_await std::move(task);
}

// Runs one coroutine to completion on a fresh io_context and gives its result.
template <class T>
T run(boost::asio::awaitable<T> task) {
    boost::asio::io_context io;
    auto future = boost::asio::co_spawn(io, wrap(std::move(task)), boost::asio::use_future);
    io.run();
    return *future.get();
}

// The same on a given context, which must outlive every client the coroutine used: a
// client's transport thread may still hold an executor of the context for a moment
// after the last answer.
template <class T>
T run(boost::asio::io_context& io, boost::asio::awaitable<T> task) {
    io.restart();
    auto future = boost::asio::co_spawn(io, wrap(std::move(task)), boost::asio::use_future);
    io.run();
    return *future.get();
}

}  // namespace test_support
