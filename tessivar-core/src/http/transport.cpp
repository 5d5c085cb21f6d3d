#include "tessivar_core/http/transport.hpp"

#include <mutex>
#include <new>

#include "http/driver.hpp"

namespace tessivar_core::http {
namespace {

// Abandons the exchange when the waiting task unwinds, cancellation included.
class AbandonOnExit {
  public:
    AbandonOnExit(detail::Driver& driver, std::shared_ptr<detail::Transfer> transfer)
        : driver_(driver), transfer_(std::move(transfer)) {}
    AbandonOnExit(const AbandonOnExit&) = delete;
    AbandonOnExit& operator=(const AbandonOnExit&) = delete;
    ~AbandonOnExit() {
        if (transfer_) driver_.abandon(std::move(transfer_));
    }
    void dismiss() { transfer_.reset(); }

  private:
    detail::Driver& driver_;
    std::shared_ptr<detail::Transfer> transfer_;
};

}  // namespace

Result<std::shared_ptr<Transport>, HttpError> Transport::create(TransportConfig config) {
    static std::once_flag once;
    static CURLcode global = CURLE_OK;
    std::call_once(once, [] { global = curl_global_init(CURL_GLOBAL_DEFAULT); });
    if (global != CURLE_OK) return Unexpected(HttpError{HttpError::Kind::Builder, std::nullopt});

    detail::MultiHandle multi(curl_multi_init());
    if (!multi) return Unexpected(HttpError{HttpError::Kind::Builder, std::nullopt});
    auto driver = std::make_shared<detail::Driver>(config, std::move(multi));
    return std::shared_ptr<Transport>(new Transport(config, std::move(driver)));
}

Transport::Transport(TransportConfig config, std::shared_ptr<detail::Driver> driver)
    : config_(config), driver_(std::move(driver)) {}

Transport::~Transport() {
    driver_->stop();
}

bool Transport::running() const {
    return driver_->running();
}

boost::asio::awaitable<Result<Response, HttpError>> Transport::send(HttpRequest request) {
    return send_on(shared_from_this(), std::move(request));
}

boost::asio::awaitable<Result<Response, HttpError>> Transport::send_on(
    std::shared_ptr<Transport> self, HttpRequest request) {
    // A time limit of zero has run out before anything could be sent.
    if (self->config_.timeout_ms == 0) {
        co_return Unexpected(HttpError{HttpError::Kind::Request, request.url});
    }
    auto transfer = std::make_shared<detail::Transfer>(std::move(request));
    if (!self->driver_->submit(transfer)) {
        co_return Unexpected(HttpError{HttpError::Kind::Request, transfer->request.url});
    }
    AbandonOnExit guard(*self->driver_, transfer);
    co_await detail::wait_for(transfer, detail::Transfer::Stage::Head);
    guard.dismiss();
    {
        std::lock_guard lock(transfer->mutex);
        if (!transfer->has_head) {
            if (transfer->out_of_memory) throw std::bad_alloc();
            co_return Unexpected(transfer->error());
        }
    }
    co_return Response(std::move(self), std::move(transfer));
}

}  // namespace tessivar_core::http
