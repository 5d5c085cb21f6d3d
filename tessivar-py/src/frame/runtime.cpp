#include "frame/runtime.hpp"

#include "frame/unwind.hpp"
#include "tessivar_core/process.hpp"

#include <atomic>
#include <functional>
#include <mutex>
#include <system_error>

namespace tessivar_py::frame {
namespace {

thread_local bool t_runtime_worker = false;

TESSIVAR_PASSES_FORCED_UNWIND void serve(boost::asio::io_context& context) {
    t_runtime_worker = true;
    for (;;) {
        try {
            context.run();
            return;
        } catch (const abi::__forced_unwind&) {
            throw;
        } catch (...) {
            // A handler that throws must not take the worker with it.
        }
    }
}

unsigned default_workers() {
    const unsigned n = std::thread::hardware_concurrency();
    return n == 0 ? 1 : n;
}

bool of_this_process(const Runtime* runtime) {
    return runtime != nullptr && runtime->generation() == tessivar_core::process::generation();
}

// One lazily built runtime; the cell stays empty when a build fails. A runtime built
// before a fork is left untouched in the child, which builds its own.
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
        auto* made = new Runtime(default_workers());
        runtime_.store(made, std::memory_order_release);
        return *made;
    }
    bool built() const { return of_this_process(runtime_.load(std::memory_order_acquire)); }

  private:
    std::atomic<Runtime*> runtime_{nullptr};
    std::mutex building_;
};

RuntimeCell& module_cell() {
    static auto* cell = new RuntimeCell();
    return *cell;
}

RuntimeCell& bridge_cell() {
    static auto* cell = new RuntimeCell();
    return *cell;
}

}  // namespace

Runtime::Runtime(unsigned workers)
    : generation_(tessivar_core::process::generation()),
      keep_running_(boost::asio::make_work_guard(context_)) {
    try {
        workers_.reserve(workers);
        for (unsigned i = 0; i < workers; ++i) {
            workers_.emplace_back(serve, std::ref(context_));
        }
    } catch (const std::exception& e) {
        keep_running_.reset();
        context_.stop();
        for (auto& worker : workers_) worker.join();
        throw RuntimeBuildError(std::string("failed to build the runtime: ") + e.what());
    }
}

Runtime& runtime() {
    try {
        return module_cell().get();
    } catch (const RuntimeBuildError&) {
        throw;
    } catch (const std::exception& e) {
        throw RuntimeBuildError(std::string("failed to build the runtime: ") + e.what());
    }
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

bool runtime_built() {
    return module_cell().built();
}
bool bridge_runtime_built() {
    return bridge_cell().built();
}
bool on_runtime_worker() {
    return t_runtime_worker;
}

}  // namespace tessivar_py::frame
