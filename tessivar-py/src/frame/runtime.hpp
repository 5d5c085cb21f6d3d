#pragma once
#include <boost/asio/io_context.hpp>

#include <atomic>
#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string_view>
#include <thread>
#include <vector>

namespace tessivar_py::frame {

// The runtime of the awaitable methods: one lane per processor, each lane an Asio
// context served by one thread of its own. A task runs every step on the lane it was
// spawned on, so a request never wanders between threads, and the tasks of one
// calling thread share one lane, so that a burst of calls wakes one thread. Built on
// first use (again in a forked child, where the parent's lanes do not exist) and never
// destroyed: it is deliberately leaked, so that no thread is joined while the
// interpreter shuts down.
class Runtime {
  public:
    using Executor = boost::asio::io_context::executor_type;

    // Starts the lanes; throws RuntimeBuildError when a thread cannot be started.
    explicit Runtime(unsigned lanes);
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The lane of the calling thread, chosen on its first call.
    Executor executor();
    // The process generation whose lanes these are.
    std::uint64_t generation() const { return generation_; }

  private:
    struct Lane;
    ~Runtime() = default;  // never called: runtimes live until the process ends

    const std::uint64_t generation_;
    std::vector<std::unique_ptr<Lane>> lanes_;
    std::atomic<unsigned> next_lane_{0};
};

struct RuntimeBuildError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// The runtime of the awaitable methods, built by the first one. Throws
// RuntimeBuildError ("failed to build the runtime: …") and stays unbuilt, so the
// next call tries again.
Runtime& bridge_runtime();
bool bridge_runtime_built();

// The context a blocking method runs in: the calling thread's own, driven by that
// thread while it waits, so a blocking request crosses threads only to the transport
// and back. Made on the thread's first blocking call (again in a forked child) and
// freed with the thread. Throws RuntimeBuildError when it cannot be made.
boost::asio::io_context& calling_thread_context();

// True on a lane thread of the bridge runtime.
bool on_runtime_worker();

// A blocking call made on a runtime worker would wait for the workers it occupies.
inline constexpr std::string_view kNestedRuntimeMessage =
    "Cannot start a runtime from within a runtime. This happens because a function (like "
    "`block_on`) attempted to block the current thread while the thread is being used to drive "
    "asynchronous tasks.";

}  // namespace tessivar_py::frame
