#include "clients/data_v2/page_stream.hpp"

#include "clients/data/errors.hpp"
#include "frame/blocking.hpp"
#include "frame/bridge.hpp"
#include "frame/guard.hpp"

namespace tessivar_py::clients::data_v2 {

frame::Task<std::optional<TakenPage>> PageStream::next(std::shared_ptr<PageStream> stream) {
    // A step cancelled while it waits for its turn leaves the queue and takes nothing.
    auto acquiring = stream->turn_->acquire();
    const tessivar_core::client::Permit turn = co_await std::move(acquiring);
    if (auto back = stream->take_handed_back()) co_return std::move(back);
    // A step cancelled here leaves its page request in flight inside the walk.
    auto pulling = stream->walk_->next();
    auto item = co_await std::move(pulling);
    if (!item) co_return std::nullopt;
    if (!*item) co_return std::unexpected(data::data_err(std::move(item->error())));
    co_return TakenPage{++stream->taken_, std::move(**item)};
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

namespace {

using frame::Ref;

// What an iterator object holds: its handle of the stream.
struct Iterator {
    std::shared_ptr<PageStream> stream;
};

const std::shared_ptr<PageStream>& stream_of(PyObject* self) {
    return frame::value_of<Iterator>(self).stream;
}

PyObject* itself(PyObject* self) {
    return Ref::borrow(self).release();
}

// The end of the walk, for an awaitable: StopAsyncIteration.
frame::Task<TakenPage> next_or_stop(std::shared_ptr<PageStream> stream) {
    auto stepping = PageStream::next(std::move(stream));
    auto step = co_await std::move(stepping);
    if (!step) co_return std::unexpected(std::move(step.error()));
    if (!*step) co_return std::unexpected(frame::PyErrValue::stop_async_iteration());
    co_return std::move(**step);
}

PyObject* anext(PyObject* self) {
    return frame::guarded([&] {
        std::shared_ptr<PageStream> stream = stream_of(self);
        auto task = next_or_stop(stream);
        return frame::spawn_awaitable(
            std::move(task),
            [](TakenPage taken) { return frame::to_python(std::move(taken.page)); },
            [stream](TakenPage taken) { stream->give_back(std::move(taken)); });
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
