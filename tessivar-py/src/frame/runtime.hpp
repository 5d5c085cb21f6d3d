#pragma once
#include <boost/asio/io_context.hpp>

#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

namespace tessivar_py::frame {

// A process-wide pool of Asio workers, one per processor, serving I/O and timers.
// Built on first use and never destroyed: it is deliberately leaked, so that no
// thread is joined while the interpreter shuts down.
class Runtime {
  public:
    using Executor = boost::asio::io_context::executor_type;

    // Starts the workers; throws RuntimeBuildError when a thread cannot be started.
    explicit Runtime(unsigned workers);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    Executor executor() { return context_.get_executor(); }
    // The process generation whose workers these are.
    std::uint64_t generation() const { return generation_; }

  private:
    ~Runtime() = default;  // never called: runtimes live until the process ends

    const std::uint64_t generation_;
    boost::asio::io_context context_;
    boost::asio::executor_work_guard<Executor> keep_running_;
    std::vector<std::thread> workers_;
};

struct RuntimeBuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The runtime of every blocking method, built by the first call of the process (and
// again by the first call in a forked child, where the parent's workers do not exist).
// Throws RuntimeBuildError ("failed to build the runtime: …") and stays unbuilt,
// so the next call tries again.
Runtime& runtime();

// The runtime of the awaitable methods, likewise built by the first one.
Runtime& bridge_runtime();

bool runtime_built();
bool bridge_runtime_built();

// True on a worker thread of either runtime.
bool on_runtime_worker();

// A blocking call made on a runtime worker would wait for the workers it occupies.
inline constexpr std::string_view kNestedRuntimeMessage =
    "Cannot start a runtime from within a runtime. This happens because a function (like "
    "`block_on`) attempted to block the current thread while the thread is being used to drive "
    "asynchronous tasks.";

}  // namespace tessivar_py::frame
