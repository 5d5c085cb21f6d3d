#include "frame/runtime.hpp"

#include "frame/unwind.hpp"
#include "tessivar_core/process.hpp"

#include <pthread.h>

#include <functional>
#include <mutex>
#include <system_error>

namespace tessivar_py::frame {
namespace {

thread_local bool t_runtime_worker = false;

TESSIVAR_PASSES_FORCED_UNWIND void serve(boost::asio::io_context& context) {
    t_runtime_worker = true;
    // Named, so that it can be told apart in debuggers and thread listings.
    pthread_setname_np(pthread_self(), "tessivar-lane");
    for (;;) {
        try {
            context.run();
            return;
        } catch (const abi::__forced_unwind&) {
            throw;
        } catch (...) {
            // A handler that throws must not take the lane with it.
        }
    }
}

unsigned default_lanes() {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : n;
}

bool of_this_process(const Runtime* runtime) {
    return runtime != nullptr && runtime->generation() == tessivar_core::process::generation();
}

// The bridge runtime, built lazily; the cell stays empty when a build fails. A runtime
// built before a fork is left untouched in the child, which builds its own.
class RuntimeCell {
  public:
    Runtime& get() {
        if (Runtime* built = runtime_.load(std::memory_order_acquire); of_this_process(built)) {
            return *built;
        }
        std::lock_guard lock(building_);
        if (Runtime* built = runtime_.load(std::memory_order_relaxed); of_this_process(built)) {
            return *built;
        }
        auto* made = new Runtime(default_lanes());
        runtime_.store(made, std::memory_order_release);
        return *made;
    }
    bool built() const { return of_this_process(runtime_.load(std::memory_order_acquire)); }

  private:
    std::atomic<Runtime*> runtime_{nullptr};
    // Of this process: a child builds its runtime even when a parent thread was
    // building one at the fork.
    tessivar_core::process::Mutex building_;
};

// Made at load, while the process has one thread, so that no fork can find it half
// made; never destroyed.
RuntimeCell* const g_bridge_cell = new RuntimeCell();

RuntimeCell& bridge_cell() {
    return *g_bridge_cell;
}

// One thread's blocking context. A child made by fork() gets a new one: the parent's
// shares its parent's kernel objects, so it is left untouched rather than torn down.
struct CallingThreadContext {
    std::uint64_t generation = 0;
    std::unique_ptr<boost::asio::io_context> context;

    boost::asio::io_context& get() {
        const std::uint64_t now = tessivar_core::process::generation();
        if (!context || generation != now) {
            if (context) (void)context.release();
            context = std::make_unique<boost::asio::io_context>(1);
            generation = now;
        }
        return *context;
    }
};

}  // namespace

struct Runtime::Lane {
    boost::asio::io_context context{1};
    boost::asio::executor_work_guard<Executor> keep_running{context.get_executor()};
    std::thread thread;
};

Runtime::Runtime(unsigned lanes) : generation_(tessivar_core::process::generation()) {
    try {
        lanes_.reserve(lanes);
        for (unsigned i = 0; i < lanes; ++i) {
            auto lane = std::make_unique<Lane>();
            lane->thread = std::thread(serve, std::ref(lane->context));
            lanes_.push_back(std::move(lane));
        }
    } catch (const std::exception& e) {
        for (auto& lane : lanes_) {
            lane->keep_running.reset();
            lane->context.stop();
            lane->thread.join();
        }
        throw RuntimeBuildError(std::string("failed to build the runtime: ") + e.what());
    }
}

Runtime::Executor Runtime::executor() {
    // Per thread, not per runtime: there is only the one bridge runtime.
    thread_local unsigned home = next_lane_.fetch_add(1, std::memory_order_relaxed);
    return lanes_[home % lanes_.size()]->context.get_executor();
}

Runtime& bridge_runtime() {
    try {
        return bridge_cell().get();
    } catch (const RuntimeBuildError&) {
        throw;
    } catch (const std::exception& e) {
        throw RuntimeBuildError(std::string("failed to build the runtime: ") + e.what());
    }
}

bool bridge_runtime_built() {
    return bridge_cell().built();
}

boost::asio::io_context& calling_thread_context() {
    thread_local CallingThreadContext own;
    try {
        return own.get();
    } catch (const std::exception& e) {
        throw RuntimeBuildError(std::string("failed to build the runtime: ") + e.what());
    }
}

bool on_runtime_worker() {
    return t_runtime_worker;
}

}  // namespace tessivar_py::frame
