/*
 * Sends a holders listing through the generic pending request and awaits it, passing any error
 * through unchanged and turning a null body into an empty list.
 */
#include "tessivar_data/api/holders.hpp"

namespace tessivar_data::api::holders {

namespace {

using Answer = Result<std::optional<std::vector<MarketHolders>>, error::DataApiError>;

boost::asio::awaitable<Result<std::vector<MarketHolders>, error::DataApiError>> null_as_empty(
    boost::asio::awaitable<Answer> send) {
    auto answer = co_await std::move(send);
    if (!answer) co_return tessivar_core::Unexpected(std::move(answer.error()));
    // A null answer and an empty list both reach the caller as zero holders.
    co_return std::move(*answer).value_or(std::vector<MarketHolders>{});
}

}  // namespace

boost::asio::awaitable<Result<std::vector<MarketHolders>, error::DataApiError>>
ListHolders::send() && {
    return null_as_empty(std::move(*this).PendingRequest::send());
}

}  // namespace tessivar_data::api::holders
