#include "frame/bridge.hpp"

#include "frame/unwind.hpp"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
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

// A method name made a Python string once per process (interned, never freed): the
// calls of every awaitable request look their methods up by it.
class MethodName {
  public:
    explicit constexpr MethodName(const char* text) : text_(text) {}
    PyObject* get() {
        if (object_ == nullptr) object_ = PyUnicode_InternFromString(text_);
        return object_;
    }

  private:
    const char* text_;
    PyObject* object_ = nullptr;  // guarded by the interpreter lock
};

MethodName kCancelled{"cancelled"};
MethodName kSetResult{"set_result"};
MethodName kSetException{"set_exception"};
MethodName kCreateFuture{"create_future"};
MethodName kAddDoneCallback{"add_done_callback"};
MethodName kCallSoonThreadsafe{"call_soon_threadsafe"};

// obj.name(*args), with each argument passed as it is (a tuple stays one argument).
template <class... A>
Ref call_method(PyObject* object, MethodName& name, A*... args) {
    PyObject* method = name.get();
    if (method == nullptr) return {};
    return Ref::steal(
        PyObject_CallMethodObjArgs(object, method, static_cast<PyObject*>(args)..., nullptr));
}

template <class... A>
Ref call_method(PyObject* object, const char* name, A*... args) {
    Ref method = Ref::steal(PyObject_GetAttrString(object, name));
    if (!method) return {};
    return Ref::steal(
        PyObject_CallFunctionObjArgs(method.get(), static_cast<PyObject*>(args)..., nullptr));
}

// The door between the lanes and the interpreter. A lane passes it to take the
// interpreter lock; once the exit handlers have run it is shut, waiting for the lanes
// inside. A thread that asked for the lock once finalization has begun would be ended
// mid-delivery, so from then on what is still in flight is dropped unrun and unfreed.
class ExitGate {
  public:
    bool enter() {
        std::lock_guard lock(mutex_);
        if (!open_) return false;
        ++inside_;
        return true;
    }
    void leave() {
        {
            std::lock_guard lock(mutex_);
            --inside_;
        }
        left_.notify_all();
    }
    // Called without the interpreter lock.
    void close() {
        std::unique_lock lock(mutex_);
        open_ = false;
        left_.wait(lock, [this] { return inside_ == 0; });
    }

  private:
    std::mutex mutex_;
    std::condition_variable left_;
    unsigned inside_ = 0;
    bool open_ = true;
};

// This process's gate. A child made by fork() makes its own: the parent's may have been
// held by a lane that does not exist in the child, and is left untouched.
ExitGate& exit_gate() {
    struct Made {
        std::uint64_t generation;
        ExitGate gate;
    };
    static std::atomic<Made*> made{nullptr};
    Made* current = made.load(std::memory_order_acquire);
    const std::uint64_t generation = tessivar_core::process::generation();
    if (current == nullptr || current->generation != generation) {
        // Only ever built with the interpreter lock held: by a call, or the at-exit hook.
        current = new Made{generation, {}};
        made.store(current, std::memory_order_release);
    }
    return current->gate;
}

// The deliveries one flush hands to one loop, completed together on its thread.
struct Batch {
    PyObject* loop;  // borrowed from the deliveries
    std::vector<Delivery*> deliveries;

    Batch(PyObject* l) : loop(l) {}
    Batch(const Batch&) = delete;
    Batch& operator=(const Batch&) = delete;
    // Deliveries still here were never run: their loop refused the completer.
    ~Batch() {
        for (Delivery* delivery : deliveries) {
            delivery->give_back();
            delete delivery;
        }
    }
};

constexpr const char* kBatchCapsule = "tessivar.bridge.batch";

// Runs on the loop's thread: completes every future of the batch that was not cancelled.
PyObject* complete(PyObject* capsule, PyObject*) {
    return guarded([&]() -> PyObject* {
        auto* batch = static_cast<Batch*>(PyCapsule_GetPointer(capsule, kBatchCapsule));
        if (batch == nullptr) return nullptr;
        std::vector<Delivery*> deliveries;
        deliveries.swap(batch->deliveries);
        for (std::size_t i = 0; i < deliveries.size(); ++i) {
            try {
                deliveries[i]->run();
            } catch (const std::bad_alloc&) {
                PyErr_NoMemory();
                print_error();
            } catch (const std::exception& e) {
                // The rest of the batch still gets its outcomes.
                set_internal_error(e.what());
                print_error();
            }
            delete deliveries[i];
            deliveries[i] = nullptr;
        }
        Py_RETURN_NONE;
    });
}

PyMethodDef complete_def = {"_tessivar_complete", complete, METH_NOARGS, nullptr};

void drop_batch(PyObject* capsule) {
    delete static_cast<Batch*>(PyCapsule_GetPointer(capsule, kBatchCapsule));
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

// loop.call_soon_threadsafe(callback, context=context)
Ref call_soon_threadsafe(PyObject* loop, PyObject* callback, PyObject* context) {
    PyObject* name = kCallSoonThreadsafe.get();
    if (name == nullptr) return {};
    Ref method = Ref::steal(PyObject_GetAttr(loop, name));
    if (!method) return {};
    Ref args = Ref::steal(PyTuple_Pack(1, callback));
    Ref kwargs = Ref::steal(PyDict_New());
    if (!args || !kwargs || PyDict_SetItemString(kwargs.get(), "context", context) < 0) return {};
    return Ref::steal(PyObject_Call(method.get(), args.get(), kwargs.get()));
}

// Lock held: schedules one completer per loop of `finished` on that loop. A closed
// loop, for one, refuses: its futures stay pending and the failure is printed. A
// cancelled future gets nothing: its delivery is released here, and never reaches a
// loop that may be gone by now.
void hand_to_loops(std::vector<Delivery*>& finished) {
    std::vector<std::unique_ptr<Batch>> batches;
    for (Delivery*& delivery : finished) {
        if (delivery->cancelled()) {
            delivery->give_back();
            delete std::exchange(delivery, nullptr);
            continue;
        }
        auto same = std::find_if(batches.begin(), batches.end(),
                                 [&](const auto& b) { return b->loop == delivery->loop(); });
        if (same == batches.end()) {
            batches.push_back(std::make_unique<Batch>(delivery->loop()));
            same = batches.end() - 1;
        }
        (*same)->deliveries.push_back(std::exchange(delivery, nullptr));
    }
    finished.clear();
    for (auto& batch : batches) {
        PyObject* loop = batch->loop;
        // The completer runs in a caller's copied context, which spares the loop a copy of its own.
        PyObject* context = batch->deliveries.front()->context();
        Ref completer = bind_callable(&complete_def, batch.release(), kBatchCapsule, drop_batch);
        Ref scheduled;
        if (completer) scheduled = call_soon_threadsafe(loop, completer.get(), context);
        if (!scheduled) print_error();
    }
}

// Deliveries this lane finished since its last flush.
thread_local std::vector<Delivery*> t_finished;
// This lane's Python thread state, made by its first flush and kept, so that each
// flush only takes and drops the lock.
thread_local PyThreadState* t_thread_state = nullptr;

// On a lane, after the handlers that were ready with it: hands everything the lane
// finished to the loops at the cost of one taking of the interpreter lock.
TESSIVAR_PASSES_FORCED_UNWIND void flush() {
    std::vector<Delivery*> finished;
    finished.swap(t_finished);
    if (!exit_gate().enter()) return;
    if (t_thread_state == nullptr) {
        PyGILState_Ensure();  // never released: the state stays with the lane
    } else {
        PyEval_RestoreThread(t_thread_state);
    }
    try {
        hand_to_loops(finished);
    } catch (const abi::__forced_unwind&) {
        throw;
    } catch (const std::exception& e) {
        set_internal_error(e.what());
        print_error();
    }
    for (Delivery* left : finished) delete left;
    t_thread_state = PyEval_SaveThread();
    exit_gate().leave();
}

// --- Python callables of the bridge ------------------------------------------------------

// Shuts the exit gate when atexit lets go of the bridge's exit handler, which it does
// only once every exit handler has run, just before finalization begins. Shutting it
// when the handler is called would be too early: handlers registered before it run
// after it, and their awaitable calls would never be answered.
TESSIVAR_PASSES_FORCED_UNWIND void shut_exit_gate(PyObject*) {
    try {
        without_gil([] {
            exit_gate().close();
            return 0;
        });
    } catch (const abi::__forced_unwind&) {
        throw;
    } catch (...) {
        // Nothing to report to at this point: the gate stays as it was.
    }
}

constexpr const char* kExitCapsule = "tessivar.bridge.exit";

PyObject* at_exit(PyObject*, PyObject*) {
    Py_RETURN_NONE;
}

PyMethodDef at_exit_def = {"_tessivar_bridge_at_exit", at_exit, METH_NOARGS, nullptr};

constexpr const char* kCancellationCapsule = "tessivar.bridge.cancellation";

// The future's done-callback: sends the task's cancellation when the future was cancelled.
PyObject* on_done(PyObject* capsule, PyObject* future) {
    return guarded([&]() -> PyObject* {
        auto* cancellation = static_cast<std::shared_ptr<Cancellation>*>(
            PyCapsule_GetPointer(capsule, kCancellationCapsule));
        if (cancellation == nullptr) return nullptr;
        Ref cancelled = call_method(future, kCancelled);
        if (!cancelled) return nullptr;
        const int is_cancelled = PyObject_IsTrue(cancelled.get());
        if (is_cancelled < 0) return nullptr;
        if (is_cancelled == 1) {
            auto target = *cancellation;
            boost::asio::post(target->lane, [target] {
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

// module.function(), the function looked up once per process and kept.
template <const char* Module, const char* Function>
Ref call_module_function() {
    static PyObject* function = [] {
        Ref m = Ref::steal(PyImport_ImportModule(Module));
        return m ? PyObject_GetAttrString(m.get(), Function) : nullptr;
    }();
    if (function == nullptr) {
        // Not kept: the next call looks again.
        Ref m = Ref::steal(PyImport_ImportModule(Module));
        if (!m) return {};
        return call_method(m.get(), Function);
    }
    return Ref::steal(PyObject_CallObject(function, nullptr));
}

constexpr char kAsyncio[] = "asyncio";
constexpr char kGetRunningLoop[] = "get_running_loop";
constexpr char kContextvars[] = "contextvars";
constexpr char kCopyContext[] = "copy_context";

// Registers the exit handler once, with the first awaitable call. atexit holds its
// only reference.
bool watch_interpreter_exit() {
    static bool registered = false;  // guarded by the interpreter lock
    if (registered) return true;
    Ref capsule = Ref::steal(PyCapsule_New(&at_exit_def, kExitCapsule, nullptr));
    if (!capsule) return false;
    Ref hook = Ref::steal(PyCFunction_NewEx(&at_exit_def, capsule.get(), nullptr));
    if (!hook) return false;
    Ref atexit = Ref::steal(PyImport_ImportModule("atexit"));
    if (!atexit) return false;
    Ref done = call_method(atexit.get(), "register", hook.get());
    if (!done) return false;
    // Armed only now: a handler that was never registered shuts nothing when it goes.
    if (PyCapsule_SetDestructor(capsule.get(), shut_exit_gate) < 0) return false;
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

bool cancelled(PyObject* future) {
    Ref answer = call_method(future, kCancelled);
    int is_cancelled = 0;
    if (answer) is_cancelled = PyObject_IsTrue(answer.get());
    if (!answer || is_cancelled < 0) {
        print_error();
        return false;
    }
    return is_cancelled == 1;
}

bool Delivery::cancelled() const {
    return bridge::cancelled(side_.future.get());
}

void Delivery::run() {
    if (cancelled()) {
        give_back();
        return;
    }

    auto [payload, is_error] = produce_guarded();
    if (!payload) {
        payload = take_exception();
        is_error = true;
        if (!payload) return;
    }
    Ref done =
        call_method(side_.future.get(), is_error ? kSetException : kSetResult, payload.get());
    if (!done) print_error();
}

std::optional<Prepared> prepare() {
    if (!watch_interpreter_exit()) return std::nullopt;
    Ref loop = call_module_function<kAsyncio, kGetRunningLoop>();
    if (!loop) return std::nullopt;
    Ref context = call_module_function<kContextvars, kCopyContext>();
    if (!context) return std::nullopt;
    Ref future = call_method(loop.get(), kCreateFuture);
    if (!future) return std::nullopt;

    Runtime& rt = bridge_runtime();
    auto cancellation = std::make_shared<Cancellation>(rt.executor());
    Ref callback = bind_callable(&on_done_def, new std::shared_ptr<Cancellation>(cancellation),
                                 kCancellationCapsule, drop_cancellation);
    if (!callback) return std::nullopt;
    Ref added = call_method(future.get(), kAddDoneCallback, callback.get());
    if (!added) return std::nullopt;
    return Prepared{LoopSide{std::move(loop), std::move(future), std::move(context)},
                    std::move(cancellation)};
}

void deliver(Delivery* delivery, Runtime::Executor lane) {
    if (!lane.running_in_this_thread()) {
        boost::asio::post(lane, [delivery, lane] { deliver(delivery, lane); });
        return;
    }
    t_finished.push_back(delivery);
    // The first one since the last flush asks for the next; the others join it.
    if (t_finished.size() == 1) boost::asio::post(lane, flush);
}

}  // namespace tessivar_py::frame::bridge
