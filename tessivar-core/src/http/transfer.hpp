#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>

#include <curl/curl.h>
#include <boost/asio/awaitable.hpp>

#include "http/curl_handles.hpp"
#include "http/sockets.hpp"
#include "tessivar_core/http/headers.hpp"
#include "tessivar_core/http/request.hpp"
#include "tessivar_core/http_error.hpp"
#include "tessivar_core/stored_handler.hpp"

namespace tessivar_core::http::detail {

// One exchange, shared by the task that waits for it and the driver thread that
// runs it. The driver's own fields are touched by the driver thread alone; the
// rest only under `mutex`.
struct Transfer {
    enum class Stage { Pending, Head, Done };
    using Handler = tessivar_core::detail::StoredHandler<void(boost::system::error_code)>;

    explicit Transfer(HttpRequest r) : request(std::move(r)) {}

    const HttpRequest request;

    // Driver thread only. The handle is lent by the driver while the exchange runs
    // and taken back before it ends.
    EasyHandle easy;
    HeaderList header_list;
    Headers block;  // the header block being received
    // Where the blocks of the answer stand. The library takes an answer cut off inside
    // its head for a complete one; only the blank line that ends a block tells.
    enum class Block {
        Awaited,  // none begun yet, or an interim (1xx) one over
        Open,     // its status line is in, its blank line not yet
        Ended,
    } block_state = Block::Awaited;
    bool block_has_location = false;
    bool following_redirect = false;
    bool head_published = false;
    bool head_unannounced = false;  // published this round, its waiter not yet woken
    // In the driver's list of waiters to wake again: a wake-up found no memory.
    bool unwoken = false;
    std::shared_ptr<Transfer> next_unwoken;
    // Written by the driver until the exchange is done; read by the waiter after.
    std::string body;
    // The exchange failed for want of memory: its waiter reports std::bad_alloc.
    bool out_of_memory = false;
    // Failed allocations of the HTTP library when the exchange started (none when they
    // are not counted), and whether a connection was ready for its request: with the
    // stage of the answer, they tell the library's size caps from exhausted memory.
    std::optional<std::uint64_t> library_failures;
    bool connection_ready = false;
    // The driver's record of its sockets and this exchange's number in it.
    Sockets* sockets = nullptr;
    std::uint64_t number = 0;
    // The connection came from the pool; it held input before the request went out.
    bool reused_connection = false;
    bool stale_connection = false;
    bool sent_again = false;

    std::mutex mutex;
    Stage stage = Stage::Pending;
    // The head arrived: a failure after it belongs to the body, even when both are
    // seen at once.
    bool has_head = false;
    std::uint16_t status = 0;
    Headers headers;
    std::string url;  // the answer's URL, after redirects
    std::optional<HttpError::Kind> failure;
    bool abandoned = false;
    std::optional<Handler> waiter;
    Stage awaited = Stage::Pending;

    // Wakes the waiter when its stage has come. Call with `mutex` held; returns the
    // handler to complete once the lock is gone.
    std::optional<Handler> take_ready_waiter();

    // The error for this exchange's failure: send and redirect errors carry the
    // request's URL, body errors the answer's.
    HttpError error() const;
};

// Completes when the transfer has reached `stage` (or failed). Cancellation ends the
// wait with operation_aborted; abandoning the exchange is up to the caller.
boost::asio::awaitable<void> wait_for(std::shared_ptr<Transfer> transfer, Transfer::Stage stage);

}  // namespace tessivar_core::http::detail
