#include "clients/data_v2/page_stream.hpp"

#include "clients/data/errors.hpp"
#include "frame/blocking.hpp"
#include "frame/bridge.hpp"
#include "frame/guard.hpp"

#include <iterator>
#include <vector>

namespace tessivar_py::clients::data_v2 {

frame::Task<PageStream::Fetched> PageStream::fetch(std::shared_ptr<PageStream> stream) {
    // A step cancelled while it waits for its turn leaves the queue and takes nothing.
    auto acquiring = stream->turn_->acquire();
    tessivar_core::client::Permit turn = co_await std::move(acquiring);
    if (auto back = stream->take_handed_back()) co_return Fetched{std::move(turn), std::move(back)};
    // A step cancelled here leaves its page request in flight inside the walk.
    auto pulling = stream->walk_->next();
    auto item = co_await std::move(pulling);
    if (!item) co_return Fetched{std::move(turn), std::nullopt};
    if (!*item) co_return std::unexpected(data::data_err(std::move(item->error())));
    co_return Fetched{std::move(turn), TakenPage{++stream->taken_, std::move(**item)}};
}

frame::Task<std::optional<TakenPage>> PageStream::next(std::shared_ptr<PageStream> stream) {
    auto fetching = fetch(std::move(stream));
    auto fetched = co_await std::move(fetching);
    if (!fetched) co_return std::unexpected(std::move(fetched.error()));
    co_return std::move(fetched->page);
}

void PageStream::give_back(TakenPage page) {
    std::lock_guard lock(handed_back_mutex_);
    handed_back_.emplace(page.number, std::move(page.page));
}

std::optional<TakenPage> PageStream::take_handed_back() {
    std::lock_guard lock(handed_back_mutex_);
    if (handed_back_.empty()) return std::nullopt;
    auto first = handed_back_.extract(handed_back_.begin());
    return TakenPage{first.key(), std::move(first.mapped())};
}

void StepClaim::arrive(TakenPage page, PageStream& stream) {
    std::unique_lock lock(mutex_);
    if (!given_up_) {
        page_.emplace(std::move(page));
        return;
    }
    lock.unlock();
    stream.give_back(std::move(page));
}

std::optional<TakenPage> StepClaim::take() {
    std::lock_guard lock(mutex_);
    if (given_up_) return std::nullopt;
    return std::exchange(page_, std::nullopt);
}

void StepClaim::give_up(PageStream& stream) {
    std::unique_lock lock(mutex_);
    given_up_ = true;
    std::optional<TakenPage> page = std::exchange(page_, std::nullopt);
    lock.unlock();
    if (page) stream.give_back(std::move(*page));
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
// meanwhile gives up its page now, so that the new step finds it even though the
// cancelled future's callbacks have not run yet; a settled one is forgotten. Works on
// a list of its own, as asking a future may let another thread step the iterator.
void settle_pending(Iterator& iterator) {
    std::vector<Iterator::Pending> looking;
    looking.swap(iterator.pending);
    std::vector<Iterator::Pending> still;
    for (auto& step : looking) {
        if (frame::bridge::cancelled(step.future.get())) {
            step.claim->give_up(*iterator.stream);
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

// One awaitable step: its page goes to `claim` before the turn passes on; the end of
// the walk is StopAsyncIteration.
frame::Task<std::shared_ptr<StepClaim>> next_or_stop(std::shared_ptr<PageStream> stream,
                                                     std::shared_ptr<StepClaim> claim) {
    auto fetching = PageStream::fetch(stream);
    auto fetched = co_await std::move(fetching);
    if (!fetched) co_return std::unexpected(std::move(fetched.error()));
    if (!fetched->page) co_return std::unexpected(frame::PyErrValue::stop_async_iteration());
    claim->arrive(std::move(*fetched->page), *stream);
    co_return std::move(claim);
}

PyObject* anext(PyObject* self) {
    return frame::guarded([&]() -> PyObject* {
        Iterator& iterator = frame::value_of<Iterator>(self);
        settle_pending(iterator);
        iterator.pending.reserve(iterator.pending.size() + 1);
        std::shared_ptr<PageStream> stream = iterator.stream;
        auto claim = std::make_shared<StepClaim>();
        auto task = next_or_stop(stream, claim);
        PyObject* future = frame::spawn_awaitable(
            std::move(task),
            [](std::shared_ptr<StepClaim> arrived) -> Ref {
                std::optional<TakenPage> taken = arrived->take();
                if (!taken) {
                    frame::set_internal_error("a page given up was delivered");
                    return Ref();
                }
                return frame::to_python(std::move(taken->page));
            },
            [stream](std::shared_ptr<StepClaim> arrived) { arrived->give_up(*stream); });
        if (future != nullptr) {
            iterator.pending.push_back({Ref::borrow(future), std::move(claim)});
        }
        return future;
    });
}

// The end of the walk gives no object and sets no exception: StopIteration.
PyObject* next(PyObject* self) {
    return frame::guarded([&] {
        return frame::run_blocking(PageStream::next(stream_of(self)),
                                   [](std::optional<TakenPage> taken) -> Ref {
                                       if (!taken) return {};
                                       return frame::to_python(std::move(taken->page));
                                   });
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
