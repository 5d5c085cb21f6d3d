#pragma once
#include <Python.h>

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>

#include <exception>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "frame/ref.hpp"
#include "frame/runtime.hpp"
#include "frame/task.hpp"
#include "frame/unwind.hpp"

namespace tessivar_py::frame {

namespace bridge {

// The cancellation of one task: the future's done-callback emits the signal on the
// task's lane, where the body runs, as signals are not thread-safe.
struct Cancellation {
    explicit Cancellation(Runtime::Executor l) : lane(std::move(l)) {}
    Runtime::Executor lane;
    boost::asio::cancellation_signal signal;
};

// The loop side of one awaitable call. Held by the task but only ever touched or
// released with the interpreter lock: by the lane that hands it over, then on the
// loop's thread.
struct LoopSide {
    Ref loop;
    Ref future;
    Ref context;  // the caller's context variables, copied at the call
};

// One finished task on its way to its future.
class Delivery {
  public:
    explicit Delivery(LoopSide side) : side_(std::move(side)) {}
    virtual ~Delivery() = default;

    // On the loop's thread, lock held: unless the future was cancelled, converts the
    // outcome and sets it as the future's result or exception. A successful outcome
    // that the future will never receive goes to the task's keeper, if it has one.
    void run();
    // Lock held: hands a successful outcome that was never delivered to the keeper.
    virtual void give_back() {}
    // Lock held: whether the future was cancelled.
    bool cancelled() const;
    PyObject* loop() const { return side_.loop.get(); }
    PyObject* context() const { return side_.context.get(); }

  private:
    // produce(), with a C++ exception turned into the internal error.
    TESSIVAR_PASSES_FORCED_UNWIND std::pair<Ref, bool> produce_guarded();
    // The value to set (second = false) or the exception to set (second = true);
    // a null Ref with a Python error when conversion fails.
    virtual std::pair<Ref, bool> produce() = 0;

    LoopSide side_;
};

// Lock held, on any thread: whether `future` was cancelled. An error asking it is
// printed, and the future counts as not cancelled.
bool cancelled(PyObject* future);

// What the call has prepared before it spawns the task.
struct Prepared {
    LoopSide side;
    std::shared_ptr<Cancellation> cancellation;
};

// Steps of the call that touch Python: the running loop, a copy of the context,
// the future and its done-callback; builds the bridge runtime on first use.
// Empty with a Python error set (RuntimeError when no loop runs in this thread).
std::optional<Prepared> prepare();

// Called on the lane that finished the task, which hands it to its loop's thread
// with call_soon_threadsafe, together with the others it finished meanwhile. The
// loop's thread owns and deletes it.
void deliver(Delivery* delivery, Runtime::Executor lane);

// No keeper: a result that a cancelled future will never receive is dropped.
struct DropUndelivered {};

template <class T, class Convert, class Keep>
class TaskDelivery final : public Delivery {
  public:
    TaskDelivery(LoopSide side, Convert convert, Keep keep)
        : Delivery(std::move(side)), convert_(std::move(convert)), keep_(std::move(keep)) {}

    void give_back() override {
        if constexpr (!std::is_same_v<Keep, DropUndelivered>) {
            if (outcome_ && *outcome_) keep_(std::move(**outcome_));
            outcome_.reset();
        }
    }

    std::optional<Outcome<T>>& slot() { return outcome_; }
    void fail(std::exception_ptr failure) { outcome_.emplace(std::unexpect, escaped(failure)); }

  private:
    std::pair<Ref, bool> produce() override {
        if (!outcome_)
            return {PyErrValue::internal("task ended without an outcome").instantiate(), true};
        if (*outcome_) return {convert_(std::move(**outcome_)), false};
        return {outcome_->error().instantiate(), true};
    }

    Convert convert_;
    Keep keep_;
    std::optional<Outcome<T>> outcome_;
};

}  // namespace bridge

// The awaitable form of a method, called with the interpreter lock held: returns
// a new future of the running asyncio loop at once and runs the body as a task on
// a lane of the bridge runtime. Cancelling the future cancels the task at its next
// suspension; otherwise the lane hands the outcome to the loop's thread, where it
// is converted and completes the future. A successful result that the future never
// receives, as it was cancelled after the task had finished, goes to `keep` (called
// with the lock held) rather than being dropped.
template <class T, class Convert, class Keep = bridge::DropUndelivered>
PyObject* spawn_awaitable(Task<T> task, Convert convert, Keep keep = {}) {
    std::optional<bridge::Prepared> prepared = bridge::prepare();
    if (!prepared) return nullptr;
    PyObject* future = Ref::borrow(prepared->side.future.get()).release();
    auto cancellation = std::move(prepared->cancellation);
    auto* delivery = new bridge::TaskDelivery<T, Convert, Keep>(
        std::move(prepared->side), std::move(convert), std::move(keep));
    boost::asio::co_spawn(
        cancellation->lane, settle(std::move(task), delivery->slot()),
        boost::asio::bind_cancellation_slot(cancellation->signal.slot(),
                                            [delivery, cancellation](std::exception_ptr failure) {
                                                if (failure) delivery->fail(failure);
                                                bridge::deliver(delivery, cancellation->lane);
                                            }));
    return future;
}

}  // namespace tessivar_py::frame
