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
#include "tessivar_core/process.hpp"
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

    // A step's page, or none at the end of the walk, with the turn that took it: the
    // next step waits until the turn is released.
    struct Fetched {
        tessivar_core::client::Permit turn;
        std::optional<TakenPage> page;
    };

    // One step: waits for the turn and takes the next page; a failed page request as
    // the exception `data_err` makes of it. Nothing is sent before the first step.
    static frame::Task<Fetched> fetch(std::shared_ptr<PageStream> stream);
    // fetch(), the turn released once the page is out.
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
    tessivar_core::process::Mutex handed_back_mutex_;
    std::map<std::uint64_t, PageValue> handed_back_;
};

// The page of one awaitable step, from the moment the walk gives it out until the
// step's future receives it. Once the future is cancelled the page is the walk's
// again, whatever its loop has yet to run: handed back at once if it is here, or by
// the step itself, before it passes the turn on, if it is still on its way.
class StepClaim {
  public:
    // With the turn held: keeps the page for the future, or gives it straight back
    // to `stream` when the step was given up.
    void arrive(TakenPage page, PageStream& stream);
    // At delivery: the page, unless the step was given up.
    std::optional<TakenPage> take();
    // The future was cancelled: the page goes back to `stream`, now or on arrival.
    void give_up(PageStream& stream);

  private:
    tessivar_core::process::Mutex mutex_;
    bool given_up_ = false;
    std::optional<TakenPage> page_;
};

extern frame::TypeCell page_iterator_class;       // PageIterator
extern frame::TypeCell page_iterator_sync_class;  // PageIteratorSync

// A new iterator of the class of `form` over `stream`. Lock held; null Ref on failure.
frame::Ref make_page_iterator(frame::Form form, std::shared_ptr<PageStream> stream);

}  // namespace tessivar_py::clients::data_v2
