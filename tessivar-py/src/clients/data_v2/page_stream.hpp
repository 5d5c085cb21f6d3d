#pragma once
#include <cstddef>
#include <list>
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

// The walk of one paged request with its row type erased, shared by the iterator and
// every step in progress. Steps take turns: in its turn a step secures one item of the
// walk (a page, a failure or the end): one taken off the walk before and promised to
// no other step, else the walk's next. Which item a step hands over is settled only
// when it hands its outcome over: the oldest one not handed out yet. So a step given up
// (its awaitable cancelled, or its blocking call ended by a signal handler that raised,
// even once its item is in) leaves its item to the steps that go on, and items come out
// in walk order, none lost, the end only after the last page.
//
// A step cancelled while its page request is in flight leaves the request inside the
// walk, and the next step takes it over.
class PageStream {
  public:
    template <class Row>
    static std::shared_ptr<PageStream> erase(tessivar_data::v2::envelope::PageWalk<Row> walk) {
        return std::shared_ptr<PageStream>(
            new PageStream(std::make_unique<WalkOf<Row>>(std::move(walk))));
    }

    // What a step hands over: a page, or none at the end of the walk; a failed page
    // request as the exception `data_err` makes of it, any other failure of the step as
    // the exception it raises.
    using Item = frame::Outcome<std::optional<PageValue>>;
    using Items = std::list<Item>;

    // An item secured for one step: redeemed for the oldest item not handed out yet,
    // or, dropped unredeemed, left to the next step.
    class Promise {
      public:
        explicit Promise(std::shared_ptr<PageStream> stream) : stream_(std::move(stream)) {}
        Promise(Promise&&) noexcept = default;
        Promise& operator=(Promise&&) = delete;
        ~Promise();

        // Once, on the thread that hands the step's outcome over.
        Item redeem() &&;

      private:
        std::shared_ptr<PageStream> stream_;  // none once redeemed
    };

    // A step's promise, with the turn that secured it: the next step waits until the
    // turn is released.
    struct Secured {
        tessivar_core::client::Permit turn;
        Promise promise;
    };

    // A step: waits for the turn and secures an item. Nothing is sent before the first step.
    static boost::asio::awaitable<Secured> secure(std::shared_ptr<PageStream> stream);
    // A blocking step: its promise, which the caller redeems once it holds the
    // interpreter lock again and no signal handler raised meanwhile.
    static frame::Task<Promise> next(std::shared_ptr<PageStream> stream);

  private:
    using Pulled = tessivar_core::Result<PageValue, tessivar_data::error::DataApiError>;

    struct Walk {
        virtual ~Walk() = default;
        virtual boost::asio::awaitable<std::optional<Pulled>> next() = 0;
    };

    // The only code per row type: the page made record values as it comes off the walk.
    template <class Row>
    struct WalkOf final : Walk {
        explicit WalkOf(tessivar_data::v2::envelope::PageWalk<Row> w) : walk(std::move(w)) {}
        boost::asio::awaitable<std::optional<Pulled>> next() override {
            auto pulling = walk.next();
            auto item = co_await std::move(pulling);
            if (!item) co_return std::nullopt;
            if (!*item) co_return Pulled(std::unexpect, std::move(item->error()));
            co_return page_value(std::move(**item));
        }
        tessivar_data::v2::envelope::PageWalk<Row> walk;
    };

    explicit PageStream(std::unique_ptr<Walk> walk) : walk_(std::move(walk)) {}

    // With the turn held: the walk's next item. A cancellation throws and leaves the
    // page request in flight inside the walk.
    static boost::asio::awaitable<Item> pull(PageStream& stream);

    // With the turn held: promises an item taken before that no step holds a promise of.
    bool promise_taken();
    // With the turn held: keeps the one item just taken off the walk, promised.
    void keep_promised(Items kept);

    std::unique_ptr<Walk> walk_;
    std::shared_ptr<tessivar_core::client::Semaphore> turn_ =
        tessivar_core::client::Semaphore::create(1);
    tessivar_core::process::Mutex items_mutex_;
    Items taken_;  // taken off the walk and not handed out, in walk order
    // How many of them steps hold promises of. A promise that a parent process held at
    // a fork stays counted in the child, where it is never redeemed: its item still goes
    // out first there, and the child's walk runs one page ahead of its steps.
    std::size_t promised_ = 0;
};

// The item of one awaitable step, from the moment the step secures it until the step's
// future receives it. Once the future is cancelled the item is the walk's again,
// whatever its loop has yet to run: at once if it is secured, or as soon as it is.
class StepClaim {
  public:
    // Keeps the promise for the future, or drops it when the step was given up.
    void arrive(PageStream::Promise promise);
    // At delivery, on the loop's thread: the item, unless the step was given up.
    std::optional<PageStream::Item> take();
    // The future was cancelled: the promise is dropped, now or on arrival.
    void give_up();

  private:
    tessivar_core::process::Mutex mutex_;
    bool given_up_ = false;
    std::optional<PageStream::Promise> promise_;
};

extern frame::TypeCell page_iterator_class;       // PageIterator
extern frame::TypeCell page_iterator_sync_class;  // PageIteratorSync

// A new iterator of the class of `form` over `stream`. Lock held; null Ref on failure.
frame::Ref make_page_iterator(frame::Form form, std::shared_ptr<PageStream> stream);

}  // namespace tessivar_py::clients::data_v2
