#include "tessivar_core/http/transport.hpp"

#include <mutex>
#include <new>

#include "http/driver.hpp"
#include "http/library.hpp"
#include "tessivar_core/process.hpp"

namespace tessivar_core::http {
namespace {

// Abandons the exchange when the waiting task unwinds, cancellation included.
class AbandonOnExit {
  public:
    AbandonOnExit(std::shared_ptr<detail::Driver> driver,
                  std::shared_ptr<detail::Transfer> transfer)
        : driver_(std::move(driver)), transfer_(std::move(transfer)) {}
    AbandonOnExit(const AbandonOnExit&) = delete;
    AbandonOnExit& operator=(const AbandonOnExit&) = delete;
    ~AbandonOnExit() {
        if (transfer_) driver_->abandon(std::move(transfer_));
    }
    void dismiss() { transfer_.reset(); }

  private:
    std::shared_ptr<detail::Driver> driver_;
    std::shared_ptr<detail::Transfer> transfer_;
};

bool current(const std::shared_ptr<detail::Driver>& driver) {
    return driver && driver->generation() == process::generation();
}

}  // namespace

Result<std::shared_ptr<Transport>, HttpError> Transport::create(TransportConfig config) {
    if (detail::init_library() != CURLE_OK) {
        return Unexpected(HttpError{HttpError::Kind::Builder, std::nullopt});
    }

    auto driver = detail::Driver::create(config);
    if (!driver) return Unexpected(HttpError{HttpError::Kind::Builder, std::nullopt});
    return std::shared_ptr<Transport>(new Transport(config, std::move(driver)));
}

Transport::Transport(TransportConfig config, std::shared_ptr<detail::Driver> driver)
    : config_(config), driver_(std::move(driver)) {}

Transport::~Transport() {
    if (current(driver_)) {
        driver_->stop();
    } else {
        // Built before a fork: its thread does not exist here and its connections are
        // the parent's; freeing it would close them and join a thread that is not there.
        process::leave_behind(std::move(driver_));
    }
}

std::shared_ptr<detail::Driver> Transport::driver() {
    std::lock_guard lock(mutex_);
    if (!current(driver_)) {
        process::leave_behind(std::move(driver_));
        driver_ = detail::Driver::create(config_);
    }
    return driver_;
}

void Transport::abandon(std::shared_ptr<detail::Transfer> transfer) {
    std::shared_ptr<detail::Driver> driver;
    {
        std::lock_guard lock(mutex_);
        driver = driver_;
    }
    // An exchange of the parent's driver is not this process's to touch.
    if (current(driver)) driver->abandon(std::move(transfer));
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
    auto driver = self->driver();
    if (!driver || !driver->submit(transfer)) {
        co_return Unexpected(HttpError{HttpError::Kind::Request, transfer->request.url});
    }
    AbandonOnExit guard(std::move(driver), transfer);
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
