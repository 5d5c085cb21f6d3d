#pragma once
#include <cstdint>
#include <memory>
#include <string>

#include <boost/asio/awaitable.hpp>

#include "tessivar_core/http/headers.hpp"
#include "tessivar_core/http_error.hpp"
#include "tessivar_core/result.hpp"

namespace tessivar_core::http {

class Transport;
namespace detail {
struct Transfer;
}

// An answer whose status and headers have arrived. Its body keeps arriving in the
// background and is read with `bytes` or `text`. Dropping an answer before its body
// is complete abandons the exchange at once (its connection is then closed).
class Response {
  public:
    Response(Response&& other) noexcept;
    Response& operator=(Response&& other) noexcept;
    ~Response();

    // A finished answer that no connection stands behind, for tests of code that
    // reads answers.
    static Response canned(std::uint16_t status, Headers headers, std::string body,
                           std::string url = "http://127.0.0.1/");

    std::uint16_t status() const;
    bool is_success() const { return status() >= 200 && status() <= 299; }
    const Headers& headers() const;
    // The URL the answer came from, after redirects.
    const std::string& url() const;

    // The whole body as bytes; fails with a body error when the exchange breaks off.
    boost::asio::awaitable<Result<std::string, HttpError>> bytes() &&;
    // The whole body as UTF-8 text, each malformed sequence replaced by U+FFFD.
    boost::asio::awaitable<Result<std::string, HttpError>> text() &&;

  private:
    friend class Transport;
    Response(std::shared_ptr<Transport> transport, std::shared_ptr<detail::Transfer> transfer);
    static boost::asio::awaitable<Result<std::string, HttpError>> read_body(Response self);
    void abandon();

    std::shared_ptr<Transport> transport_;
    std::shared_ptr<detail::Transfer> transfer_;
};

}  // namespace tessivar_core::http
