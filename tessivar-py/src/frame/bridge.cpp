#include "frame/bridge.hpp"

#include "frame/unwind.hpp"

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "frame/gil.hpp"
#include "frame/guard.hpp"
#include "tessivar_core/process.hpp"

namespace tessivar_py::frame::bridge {
namespace {

// Prints the current Python exception with its traceback.
void print_error() {
    if (PyErr_ExceptionMatches(PyExc_SystemExit)) {
        PyErr_WriteUnraisable(nullptr);
        return;
    }
    PyErr_PrintEx(0);
}

// obj.name(*args), with each argument passed as it is (a tuple stays one argument).
template <class... A>
Ref call_method(PyObject* object, const char* name, A*... args) {
    Ref method = Ref::steal(PyObject_GetAttrString(object, name));
    if (!method) return {};
    return Ref::steal(
        PyObject_CallFunctionObjArgs(method.get(), static_cast<PyObject*>(args)..., nullptr));
}

// The thread that hands outcomes to Python: it takes the interpreter lock, so it
// is not an I/O worker. Started with the bridge, never stopped before exit.
class Deliverer {
  public:
    Deliverer() : generation_(tessivar_core::process::generation()) {
        std::thread([this] { serve(); }).detach();
    }

    std::uint64_t generation() const { return generation_; }

    void push(Delivery* delivery) {
        {
            std::lock_guard lock(mutex_);
            queue_.push_back(delivery);
        }
        wake_.notify_one();
    }

    // Called by the at-exit hook, without the interpreter lock: waits for the batch
    // in progress and lets no other start. A thread that asked for the lock once
    // finalization has begun would be ended mid-delivery, so from here on what is
    // still in flight is dropped unrun and unfreed.
    void close() {
        std::unique_lock lock(mutex_);
        open_ = false;
        idle_.wait(lock, [this] { return !busy_; });
    }

  private:
    TESSIVAR_PASSES_FORCED_UNWIND void serve() {
        for (;;) {
            std::vector<Delivery*> batch;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return !queue_.empty(); });
                if (!open_) {
                    queue_.clear();
                    continue;
                }
                batch.assign(queue_.begin(), queue_.end());
                queue_.clear();
                busy_ = true;
            }
            PyGILState_STATE state = PyGILState_Ensure();
            for (Delivery* delivery : batch) {
                try {
                    delivery->run();
                } catch (const abi::__forced_unwind&) {
                    throw;
                } catch (const std::bad_alloc&) {
                    PyErr_NoMemory();
                    print_error();
                } catch (const std::exception& e) {
                    set_internal_error(e.what());
                    print_error();
                }
                delete delivery;
            }
            PyGILState_Release(state);
            {
                std::lock_guard lock(mutex_);
                busy_ = false;
            }
            idle_.notify_all();
        }
    }

    const std::uint64_t generation_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<Delivery*> queue_;
    bool open_ = true;
    bool busy_ = false;
};

std::atomic<Deliverer*> g_deliverer{nullptr};

// Built with the interpreter lock held, by the first awaitable call of the process and
// again by the first in a forked child: the parent's deliverer has no thread there and
// is left untouched.
Deliverer& deliverer() {
    Deliverer* d = g_deliverer.load();
    if (d == nullptr || d->generation() != tessivar_core::process::generation()) {
        d = new Deliverer();
        g_deliverer.store(d);
    }
    return *d;
}

// --- Python callables of the bridge ------------------------------------------------------

PyObject* at_exit(PyObject*, PyObject*) {
    return guarded([]() -> PyObject* {
        if (Deliverer* d = g_deliverer.load())
            without_gil([d] {
                d->close();
                return 0;
            });
        Py_RETURN_NONE;
    });
}

PyMethodDef at_exit_def = {"_tessivar_bridge_at_exit", at_exit, METH_NOARGS, nullptr};

constexpr const char* kCancellationCapsule = "tessivar.bridge.cancellation";
constexpr const char* kCompletionCapsule = "tessivar.bridge.completion";

// The future's done-callback: sends the task's cancellation when the future was cancelled.
PyObject* on_done(PyObject* capsule, PyObject* future) {
    return guarded([&]() -> PyObject* {
        auto* cancellation = static_cast<std::shared_ptr<Cancellation>*>(
            PyCapsule_GetPointer(capsule, kCancellationCapsule));
        if (cancellation == nullptr) return nullptr;
        Ref cancelled = call_method(future, "cancelled");
        if (!cancelled) return nullptr;
        const int is_cancelled = PyObject_IsTrue(cancelled.get());
        if (is_cancelled < 0) return nullptr;
        if (is_cancelled == 1) {
            auto target = *cancellation;
            boost::asio::post(target->strand, [target] {
                target->signal.emit(boost::asio::cancellation_type::terminal);
            });
        }
        Py_RETURN_NONE;
    });
}

PyMethodDef on_done_def = {"_tessivar_cancel_on_done", on_done, METH_O, nullptr};

void drop_cancellation(PyObject* capsule) {
    delete static_cast<std::shared_ptr<Cancellation>*>(
        PyCapsule_GetPointer(capsule, kCancellationCapsule));
}

struct Completion {
    Ref future;
    Ref payload;
    bool is_error;
    std::function<void()> undelivered;  // takes the result back if the future was cancelled
};

// Runs on the loop thread: completes the future unless it was cancelled meanwhile.
PyObject* complete(PyObject* capsule, PyObject*) {
    return guarded([&]() -> PyObject* {
        auto* completion =
            static_cast<Completion*>(PyCapsule_GetPointer(capsule, kCompletionCapsule));
        if (completion == nullptr) return nullptr;
        Ref cancelled = call_method(completion->future.get(), "cancelled");
        if (!cancelled) return nullptr;
        const int is_cancelled = PyObject_IsTrue(cancelled.get());
        if (is_cancelled < 0) return nullptr;
        if (is_cancelled == 1) {
            if (completion->undelivered) completion->undelivered();
            Py_RETURN_NONE;
        }
        const char* setter = completion->is_error ? "set_exception" : "set_result";
        return call_method(completion->future.get(), setter, completion->payload.get()).release();
    });
}

PyMethodDef complete_def = {"_tessivar_complete", complete, METH_NOARGS, nullptr};

void drop_completion(PyObject* capsule) {
    delete static_cast<Completion*>(PyCapsule_GetPointer(capsule, kCompletionCapsule));
}

// A Python callable of `def` bound to a capsule owning `payload`.
template <class T>
Ref bind_callable(PyMethodDef* def, T* payload, const char* name, PyCapsule_Destructor drop) {
    Ref capsule = Ref::steal(PyCapsule_New(payload, name, drop));
    if (!capsule) {
        delete payload;
        return {};
    }
    return Ref::steal(PyCFunction_NewEx(def, capsule.get(), nullptr));
}

Ref call_module_function(const char* module, const char* function) {
    Ref m = Ref::steal(PyImport_ImportModule(module));
    if (!m) return {};
    return call_method(m.get(), function);
}

// Registers the at-exit hook once, with the first awaitable call.
bool watch_interpreter_exit() {
    static bool registered = false;  // guarded by the interpreter lock
    if (registered) return true;
    Ref hook = Ref::steal(PyCFunction_NewEx(&at_exit_def, nullptr, nullptr));
    if (!hook) return false;
    Ref atexit = Ref::steal(PyImport_ImportModule("atexit"));
    if (!atexit) return false;
    Ref done = call_method(atexit.get(), "register", hook.get());
    if (!done) return false;
    registered = true;
    return true;
}

}  // namespace

std::pair<Ref, bool> Delivery::produce_guarded() {
    try {
        return produce();
    } catch (const abi::__forced_unwind&) {
        throw;
    } catch (const std::bad_alloc&) {
        PyErr_NoMemory();
        return {Ref(), true};
    } catch (const std::exception& e) {
        set_internal_error(e.what());
        return {Ref(), true};
    }
}

void Delivery::run() {
    std::function<void()> undelivered = keeper();
    // A future whose cancelled() fails is treated as not cancelled.
    Ref cancelled = call_method(side_.future.get(), "cancelled");
    int is_cancelled = 0;
    if (cancelled) is_cancelled = PyObject_IsTrue(cancelled.get());
    if (!cancelled || is_cancelled < 0) {
        print_error();
        is_cancelled = 0;
    }
    if (is_cancelled == 1) {
        if (undelivered) undelivered();
        return;
    }

    auto [payload, is_error] = produce_guarded();
    if (!payload) {
        payload = take_exception();
        is_error = true;
        if (!payload) return;
    }
    Ref completer = bind_callable(
        &complete_def, new Completion{side_.future, std::move(payload), is_error, undelivered},
        kCompletionCapsule, drop_completion);
    Ref scheduled;
    if (completer) {
        scheduled = call_method(side_.loop.get(), "call_soon_threadsafe", completer.get());
    }
    // A closed loop, for one: the future stays pending.
    if (!scheduled) {
        print_error();
        if (undelivered) undelivered();
    }
}

std::optional<Prepared> prepare() {
    if (!watch_interpreter_exit()) return std::nullopt;
    Ref loop = call_module_function("asyncio", "get_running_loop");
    if (!loop) return std::nullopt;
    Ref context = call_module_function("contextvars", "copy_context");
    if (!context) return std::nullopt;
    Ref future = call_method(loop.get(), "create_future");
    if (!future) return std::nullopt;

    Runtime& rt = bridge_runtime();
    deliverer();
    auto cancellation = std::make_shared<Cancellation>(boost::asio::make_strand(rt.executor()));
    Ref callback = bind_callable(&on_done_def, new std::shared_ptr<Cancellation>(cancellation),
                                 kCancellationCapsule, drop_cancellation);
    if (!callback) return std::nullopt;
    Ref added = call_method(future.get(), "add_done_callback", callback.get());
    if (!added) return std::nullopt;
    return Prepared{LoopSide{std::move(loop), std::move(future), std::move(context)},
                    std::move(cancellation)};
}

void deliver(Delivery* delivery) {
    // The call that spawned the task has built this process's deliverer.
    g_deliverer.load()->push(delivery);
}

}  // namespace tessivar_py::frame::bridge
