#include "tessivar_gamma/error.hpp"

namespace tessivar_gamma::error {

boost::asio::awaitable<GammaError> GammaError::from_response(
    tessivar_core::http::Response response) {
    // Named, not nested in the co_return: see the co_await note in tessivar_core/result.hpp.
    tessivar_core::error::ApiError error =
        co_await tessivar_core::error::ApiError::from_response(std::move(response));
    co_return GammaError(std::move(error));
}

}  // namespace tessivar_gamma::error
