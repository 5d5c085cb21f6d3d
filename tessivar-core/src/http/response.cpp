/*
 * Gives a caller the answer to one exchange: head fields are read straight from the shared
 * transfer, and the body is taken once, by moving the response into a coroutine that waits for the
 * transfer to finish. A response still tied to a running exchange asks its transport to abandon it
 * when destroyed or overwritten; a canned one has no transport and never does.
 */
#include "tessivar_core/http/response.hpp"

#include <mutex>
#include <new>

#include "http/driver.hpp"
#include "http/transfer.hpp"
#include "tessivar_core/http/transport.hpp"
#include "tessivar_core/utf8.hpp"

namespace tessivar_core::http {
namespace {

// Runs after the whole body is in: a failure passes through unchanged, and bytes that are not
// valid UTF-8 are replaced rather than rejected.
boost::asio::awaitable<Result<std::string, HttpError>> read_text(
    boost::asio::awaitable<Result<std::string, HttpError>> bytes) {
    auto body = co_await std::move(bytes);
    if (!body) co_return Unexpected(body.error());
    co_return utf8::decode_lossy(std::move(*body));
}

}  // namespace

Response::Response(std::shared_ptr<Transport> transport, std::shared_ptr<detail::Transfer> transfer)
    : transport_(std::move(transport)), transfer_(std::move(transfer)) {}

Response::Response(Response&& other) noexcept = default;

// Drops this object's own exchange before taking the other's, so that exchange is not left running
// with no holder.
Response& Response::operator=(Response&& other) noexcept {
    if (this != &other) {
        abandon();
        transport_ = std::move(other.transport_);
        transfer_ = std::move(other.transfer_);
    }
    return *this;
}

Response::~Response() {
    abandon();
}

Response Response::canned(std::uint16_t status, Headers headers, std::string body,
                          std::string url) {
    // Marked Done with its head in place, so every wait on it returns at once; with no transport,
    // abandon() never reaches a driver.
    auto transfer = std::make_shared<detail::Transfer>(HttpRequest{Method::Get, url, {}, {}});
    transfer->status = status;
    transfer->headers = std::move(headers);
    transfer->url = std::move(url);
    transfer->body = std::move(body);
    transfer->stage = detail::Transfer::Stage::Done;
    transfer->has_head = true;
    return Response(nullptr, std::move(transfer));
}

// A finished exchange needs nothing from the driver; only a running one is handed to the transport
// to drop. A moved-from response holds nothing and skips all of this.
void Response::abandon() {
    if (transfer_ && transport_) {
        bool done;
        {
            std::lock_guard lock(transfer_->mutex);
            done = transfer_->stage == detail::Transfer::Stage::Done;
        }
        if (!done) transport_->abandon(transfer_);
    }
    transfer_.reset();
    transport_.reset();
}

// Status, headers and URL are fixed once the head is published, before this
// object exists, so they are read without the lock.
std::uint16_t Response::status() const {
    return transfer_->status;
}
const Headers& Response::headers() const {
    return transfer_->headers;
}
const std::string& Response::url() const {
    return transfer_->url;
}

boost::asio::awaitable<Result<std::string, HttpError>> Response::bytes() && {
    return read_body(std::move(*this));
}

boost::asio::awaitable<Result<std::string, HttpError>> Response::text() && {
    return read_text(read_body(std::move(*this)));
}

// self owns the transfer for the whole wait; if the wait is cancelled, the error thrown unwinds
// through here and self's destructor abandons the exchange.
boost::asio::awaitable<Result<std::string, HttpError>> Response::read_body(Response self) {
    co_await detail::wait_for(self.transfer_, detail::Transfer::Stage::Done);
    std::lock_guard lock(self.transfer_->mutex);
    if (self.transfer_->failure) {
        if (self.transfer_->out_of_memory) throw std::bad_alloc();
        co_return Unexpected(self.transfer_->error());
    }
    co_return std::move(self.transfer_->body);
}

}  // namespace tessivar_core::http
