#pragma once
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <utility>

#include <boost/asio/awaitable.hpp>

#include "clients/data/errors.hpp"
#include "clients/data_v2/page.hpp"
#include "frame/method.hpp"
#include "frame/task.hpp"
#include "tessivar_core/result.hpp"
#include "tessivar_core/semaphore.hpp"
#include "tessivar_data/v2/page_walk.hpp"

// The page walk of an `iter_` method as Python iterates it: `PageIterator` (each step an
// asyncio awaitable) and `PageIteratorSync` (each step blocks), both over one
// `PageStream`.
namespace tessivar_py::clients::data_v2 {

// A page taken off a walk, numbered in walk order.
struct TakenPage {
    std::uint64_t number;
    PageValue page;
};

// The walk of one paged request with its row type erased, shared by the iterator and
// every step in progress. One step at a time holds it: steps that overlap, from tasks
// or threads, each take a different page, in the order they obtain the turn.
//
// A step cancelled while its page request is in flight leaves the request inside the
// walk, and the next step takes it over. A step whose page had arrived, but whose
// awaitable was cancelled before it received the page, hands the page back: the next
// step yields it rather than the page after it, so a timed-out `__anext__` loses no
// rows. Pages handed back go out first, oldest first.
class PageStream {
  public:
    template <class Row>
    static std::shared_ptr<PageStream> erase(tessivar_data::v2::envelope::PageWalk<Row> walk) {
        return std::shared_ptr<PageStream>(
            new PageStream(std::make_unique<WalkOf<Row>>(std::move(walk))));
    }

    // One step: the next page, or none at the end of the walk; a failed page request as
    // the exception `data_err` makes of it. Nothing is sent before the first step.
    static frame::Task<std::optional<TakenPage>> next(std::shared_ptr<PageStream> stream);

    // Takes back a page that its step could not deliver, for the next step.
    void give_back(TakenPage page);

  private:
    using Item = tessivar_core::Result<PageValue, tessivar_data::error::DataApiError>;

    struct Walk {
        virtual ~Walk() = default;
        virtual boost::asio::awaitable<std::optional<Item>> next() = 0;
    };

    // The only code per row type: the page made record values as it comes off the walk.
    template <class Row>
    struct WalkOf final : Walk {
        explicit WalkOf(tessivar_data::v2::envelope::PageWalk<Row> w) : walk(std::move(w)) {}
        boost::asio::awaitable<std::optional<Item>> next() override {
            auto pulling = walk.next();
            auto item = co_await std::move(pulling);
            if (!item) co_return std::nullopt;
            if (!*item) co_return Item(std::unexpect, std::move(item->error()));
            co_return page_value(std::move(**item));
        }
        tessivar_data::v2::envelope::PageWalk<Row> walk;
    };

    explicit PageStream(std::unique_ptr<Walk> walk) : walk_(std::move(walk)) {}

    std::optional<TakenPage> take_handed_back();

    std::unique_ptr<Walk> walk_;
    std::shared_ptr<tessivar_core::client::Semaphore> turn_ =
        tessivar_core::client::Semaphore::create(1);
    std::uint64_t taken_ = 0;  // under the turn
    std::mutex handed_back_mutex_;
    std::map<std::uint64_t, PageValue> handed_back_;
};

extern frame::TypeCell page_iterator_class;       // PageIterator
extern frame::TypeCell page_iterator_sync_class;  // PageIteratorSync

// A new iterator of the class of `form` over `stream`. Lock held; null Ref on failure.
frame::Ref make_page_iterator(frame::Form form, std::shared_ptr<PageStream> stream);

}  // namespace tessivar_py::clients::data_v2
