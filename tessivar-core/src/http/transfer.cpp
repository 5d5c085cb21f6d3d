/*
 * Lets a coroutine wait for a transfer to reach a stage. The handler is parked on the transfer
 * under its mutex, and whichever comes first takes it out and completes it: the driver, through
 * take_ready_waiter, or a cancellation. Either way it runs once.
 */
#include "http/transfer.hpp"

#include <boost/asio/associated_cancellation_slot.hpp>
#include <boost/asio/async_result.hpp>
#include <boost/asio/error.hpp>
#include <boost/asio/use_awaitable.hpp>

namespace tessivar_core::http::detail {

namespace asio = boost::asio;
using boost::system::error_code;

std::optional<Transfer::Handler> Transfer::take_ready_waiter() {
    // Ready once the stage has reached the one asked for; the handler is moved out and cleared so
    // no second caller can complete it.
    if (!waiter || stage < awaited) return std::nullopt;
    std::optional<Handler> handler = std::move(waiter);
    waiter.reset();
    return handler;
}

HttpError Transfer::error() const {
    const auto kind = failure.value_or(HttpError::Kind::Request);
    // The answer's URL is known only once a head has arrived; before that a body error carries the
    // request's URL, as every other kind does.
    if (kind == HttpError::Kind::Body && !url.empty()) return {kind, url};
    return {kind, request.url};
}

namespace {

struct CancelWait {
    std::shared_ptr<Transfer> transfer;

    void operator()(asio::cancellation_type type) const {
        if (type == asio::cancellation_type::none) return;
        std::optional<Transfer::Handler> handler;
        {
            std::lock_guard lock(transfer->mutex);
            handler = std::move(transfer->waiter);
            transfer->waiter.reset();
        }
        // Completed outside the lock; an empty slot means the driver already woke the waiter.
        if (handler) std::move(*handler).complete(error_code(asio::error::operation_aborted));
    }
};

struct WaitInitiation {
    std::shared_ptr<Transfer> transfer;
    Transfer::Stage stage;

    template <class CompletionHandler>
    void operator()(CompletionHandler&& completion) const {
        // Read before the completion is moved into the handler, which would leave it without its
        // slot.
        auto slot = asio::get_associated_cancellation_slot(completion);
        Transfer::Handler handler(std::forward<CompletionHandler>(completion));
        std::unique_lock lock(transfer->mutex);
        if (transfer->stage >= stage) {
            // Released first, so the handler never runs with the transfer's mutex held.
            lock.unlock();
            std::move(handler).complete(error_code());
            return;
        }
        transfer->waiter.emplace(std::move(handler));
        transfer->awaited = stage;
        if (slot.is_connected()) slot.template emplace<CancelWait>(transfer);
    }
};

}  // namespace

asio::awaitable<void> wait_for(std::shared_ptr<Transfer> transfer, Transfer::Stage stage) {
    // Named: see the co_await note in tessivar_core/result.hpp.
    WaitInitiation initiation{std::move(transfer), stage};
    co_await asio::async_initiate<const asio::use_awaitable_t<>&, void(error_code)>(
        std::move(initiation), asio::use_awaitable);
}

}  // namespace tessivar_core::http::detail
