#pragma once
#include <expected>

namespace tessivar_core {

// Every native operation returns its value or its API's error; nothing throws across libraries.
template <class T, class E>
using Result = std::expected<T, E>;

template <class E>
using Unexpected = std::unexpected<E>;

// The operations are coroutines, `boost::asio::awaitable<Result<T, E>>`, and so are
// the tasks of the bindings. One rule holds for all of them: await only what has a
// name (`auto request = …; co_await send(std::move(request));`), never a temporary
// built inside the co_await expression (`co_await send(HttpRequest{…})`, an
// aggregate or a closure made on the spot): g++ 12 can destroy such a temporary
// twice. Code that keeps to the rule where it is easy to break refers to this note.

}  // namespace tessivar_core
