#include "clients/data_v2/page_stream.hpp"

#include <boost/asio/error.hpp>
#include <boost/system/system_error.hpp>

#include "clients/data/errors.hpp"
#include "frame/blocking.hpp"
#include "frame/bridge.hpp"
#include "frame/guard.hpp"

#include <exception>
#include <iterator>
#include <vector>

namespace tessivar_py::clients::data_v2 {

boost::asio::awaitable<PageStream::Secured> PageStream::secure(std::shared_ptr<PageStream> stream) {
    // A step cancelled while it waits for its turn leaves the queue and takes nothing.
    auto acquiring = stream->turn_->acquire();
    tessivar_core::client::Permit turn = co_await std::move(acquiring);
    if (stream->promise_taken()) co_return Secured{std::move(turn), Promise(std::move(stream))};
    // Room for the item is made before the walk moves on, so that keeping it cannot fail.
    Items kept(1);
    auto pulling = pull(*stream);
    kept.front() = co_await std::move(pulling);
    stream->keep_promised(std::move(kept));
    co_return Secured{std::move(turn), Promise(std::move(stream))};
}

boost::asio::awaitable<PageStream::Item> PageStream::pull(PageStream& stream) {
    std::exception_ptr failure;
    try {
        auto pulling = stream.walk_->next();
        std::optional<Pulled> pulled = co_await std::move(pulling);
        if (!pulled) co_return std::nullopt;
        if (!*pulled) co_return Item(std::unexpect, data::data_err(std::move(pulled->error())));
        co_return std::move(**pulled);
    } catch (const boost::system::system_error& e) {
        // A step cancelled here leaves its page request in flight inside the walk.
        if (e.code() == boost::asio::error::operation_aborted) throw;
        failure = std::current_exception();
    } catch (...) {
        failure = std::current_exception();
    }
    // Any other failure is the walk's item like a page, as the walk has moved on past
    // it: a step cancelled from now on leaves it to the next one.
    co_return Item(std::unexpect, frame::escaped(failure));
}

frame::Task<PageStream::Promise> PageStream::next(std::shared_ptr<PageStream> stream) {
    auto securing = secure(std::move(stream));
    Secured secured = co_await std::move(securing);
    co_return std::move(secured.promise);
}

bool PageStream::promise_taken() {
    std::lock_guard lock(items_mutex_);
    if (taken_.size() == promised_) return false;
    ++promised_;
    return true;
}

void PageStream::keep_promised(Items kept) {
    std::lock_guard lock(items_mutex_);
    taken_.splice(taken_.end(), kept);
    ++promised_;
}

PageStream::Promise::~Promise() {
    if (!stream_) return;
    std::lock_guard lock(stream_->items_mutex_);
    --stream_->promised_;
}

PageStream::Item PageStream::Promise::redeem() && {
    const std::shared_ptr<PageStream> stream = std::exchange(stream_, nullptr);
    std::lock_guard lock(stream->items_mutex_);
    --stream->promised_;
    // Every promise stands for an item here; the oldest goes, whichever step secured it.
    if (stream->taken_.empty())
        return Item(std::unexpect, frame::PyErrValue::internal("a promised page is missing"));
    Item item = std::move(stream->taken_.front());
    stream->taken_.pop_front();
    return item;
}

void StepClaim::arrive(PageStream::Promise promise) {
    std::unique_lock lock(mutex_);
    if (!given_up_) promise_.emplace(std::move(promise));
    // Otherwise dropped here, once the lock is gone.
}

std::optional<PageStream::Item> StepClaim::take() {
    std::unique_lock lock(mutex_);
    if (given_up_ || !promise_) return std::nullopt;
    PageStream::Promise promise = std::move(*promise_);
    promise_.reset();
    lock.unlock();
    return std::move(promise).redeem();
}

void StepClaim::give_up() {
    std::unique_lock lock(mutex_);
    given_up_ = true;
    std::optional<PageStream::Promise> promise = std::exchange(promise_, std::nullopt);
    lock.unlock();
}

namespace {

using frame::Ref;

// What an iterator object holds: its handle of the stream, and the awaitable steps
// whose futures were still pending at the last step (only touched with the lock held).
struct Iterator {
    struct Pending {
        Ref future;
        std::shared_ptr<StepClaim> claim;
    };
    std::shared_ptr<PageStream> stream;
    std::vector<Pending> pending;
};

// Lock held, before a new awaitable step: a pending step whose future was cancelled
// meanwhile gives up its item now, so that the new step finds it even though the
// cancelled future's callbacks have not run yet; a settled one is forgotten. Works on
// a list of its own, as asking a future may let another thread step the iterator.
void settle_pending(Iterator& iterator) {
    std::vector<Iterator::Pending> looking;
    looking.swap(iterator.pending);
    std::vector<Iterator::Pending> still;
    for (auto& step : looking) {
        if (frame::bridge::cancelled(step.future.get())) {
            step.claim->give_up();
            continue;
        }
        Ref done = Ref::steal(PyObject_CallMethod(step.future.get(), "done", nullptr));
        const int is_done = done ? PyObject_IsTrue(done.get()) : -1;
        if (is_done < 0) PyErr_WriteUnraisable(step.future.get());  // asked again next time
        if (is_done != 1) still.push_back(std::move(step));
    }
    iterator.pending.insert(iterator.pending.end(), std::make_move_iterator(still.begin()),
                            std::make_move_iterator(still.end()));
}

const std::shared_ptr<PageStream>& stream_of(PyObject* self) {
    return frame::value_of<Iterator>(self).stream;
}

PyObject* itself(PyObject* self) {
    return Ref::borrow(self).release();
}

// One awaitable step: the item it secures goes to `claim`, for its delivery.
frame::Task<std::shared_ptr<StepClaim>> secure_for(std::shared_ptr<PageStream> stream,
                                                   std::shared_ptr<StepClaim> claim) {
    auto securing = PageStream::secure(std::move(stream));
    PageStream::Secured secured = co_await std::move(securing);
    claim->arrive(std::move(secured.promise));
    co_return std::move(claim);
}

// A step's outcome: its page, or its failure raised; at the end of the walk, null with
// no exception set.
Ref outcome_of(PageStream::Item item) {
    if (!item) {
        item.error().raise();
        return {};
    }
    if (!*item) return {};
    return frame::to_python(std::move(**item));
}

// On the loop's thread, once the future is known not to be cancelled: the oldest item
// not handed out yet becomes the future's outcome, the end StopAsyncIteration.
Ref hand_over(std::shared_ptr<StepClaim> claim) {
    std::optional<PageStream::Item> item = claim->take();
    if (!item) {
        frame::set_internal_error("a step given up was delivered");
        return {};
    }
    Ref page = outcome_of(std::move(*item));
    if (!page && !PyErr_Occurred()) frame::PyErrValue::stop_async_iteration().raise();
    return page;
}

PyObject* anext(PyObject* self) {
    return frame::guarded([&]() -> PyObject* {
        Iterator& iterator = frame::value_of<Iterator>(self);
        settle_pending(iterator);
        iterator.pending.reserve(iterator.pending.size() + 1);
        auto claim = std::make_shared<StepClaim>();
        auto task = secure_for(iterator.stream, claim);
        PyObject* future = frame::spawn_awaitable(
            std::move(task), hand_over,
            [](std::shared_ptr<StepClaim> undelivered) { undelivered->give_up(); });
        if (future != nullptr) {
            iterator.pending.push_back({Ref::borrow(future), std::move(claim)});
        }
        return future;
    });
}

// The end of the walk gives no object and sets no exception: StopIteration. A step that
// a signal handler ends drops its promise, which leaves its item to the next step.
PyObject* next(PyObject* self) {
    return frame::guarded([&] {
        return frame::run_blocking(
            PageStream::next(stream_of(self)),
            [](PageStream::Promise promise) { return outcome_of(std::move(promise).redeem()); });
    });
}

PyObject* create(const frame::TypeCell& cell) {
    const bool awaitable = &cell == &page_iterator_class;
    std::vector<PyType_Slot> slots = {
        {Py_tp_new, reinterpret_cast<void*>(frame::refuse_new)},
        {Py_tp_dealloc, reinterpret_cast<void*>(frame::dealloc_instance<Iterator>)},
    };
    if (awaitable) {
        slots.push_back(
            {Py_tp_doc, const_cast<char*>("Async iterator over every page of a route, from "
                                          "`DataV2.iter_*`. Each page\nre-sends the filters the "
                                          "walk started with.")});
        slots.push_back({Py_am_aiter, reinterpret_cast<void*>(itself)});
        slots.push_back({Py_am_anext, reinterpret_cast<void*>(anext)});
    } else {
        slots.push_back({Py_tp_doc, const_cast<char*>("Iterator over every page of a route, "
                                                      "from `DataV2Sync.iter_*`.")});
        slots.push_back({Py_tp_iter, reinterpret_cast<void*>(itself)});
        slots.push_back({Py_tp_iternext, reinterpret_cast<void*>(next)});
    }
    return frame::create_builtin_class(
        cell.name(), static_cast<int>(sizeof(frame::Instance<Iterator>)), std::move(slots));
}

}  // namespace

constinit frame::TypeCell page_iterator_class{"PageIterator", create};
constinit frame::TypeCell page_iterator_sync_class{"PageIteratorSync", create};

Ref make_page_iterator(frame::Form form, std::shared_ptr<PageStream> stream) {
    frame::TypeCell& cell =
        form == frame::Form::Awaitable ? page_iterator_class : page_iterator_sync_class;
    PyObject* type = cell.get();
    if (type == nullptr) return {};
    return frame::make_instance(type, Iterator{std::move(stream)});
}

}  // namespace tessivar_py::clients::data_v2
