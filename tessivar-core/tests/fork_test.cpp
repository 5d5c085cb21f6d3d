// A forked child has only the thread that forked: a lock that another thread held at
// the fork is never given back there. Each test forks while another thread holds one
// of those locks; the child must get through its first use of the object at once.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <shared_mutex>
#include <thread>
#include <vector>

#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/io_context.hpp>

#include "tessivar_core/http/transport.hpp"
#include "tessivar_core/process.hpp"
#include "tessivar_core/semaphore.hpp"
#include "tessivar_testing/run.hpp"
#include "tessivar_testing/server.hpp"

namespace tessivar_core::process {

struct ForkProbe {
    static Mutex& lock_of(http::Transport& transport) { return transport.mutex_; }
    static Mutex& lock_of(client::Semaphore& semaphore) { return semaphore.mutex_; }
};

}  // namespace tessivar_core::process

namespace {

using namespace std::chrono_literals;
using namespace tessivar_core;
namespace asio = boost::asio;

// A child that has not finished by then hangs: the alarm ends it.
constexpr unsigned kChildSeconds = 10;

// Forks; the child runs `body` under the alarm and exits 0 when it returns true.
// Gives what happened to the child, as a text to compare with "passed".
std::string in_child(const std::function<bool()>& body) {
    const pid_t pid = ::fork();
    if (pid < 0) return "fork failed";
    if (pid == 0) {
        // The alarm ends the child only under the default action, which a runner may
        // not have passed on.
        ::signal(SIGALRM, SIG_DFL);
        sigset_t alarm;
        sigemptyset(&alarm);
        sigaddset(&alarm, SIGALRM);
        ::pthread_sigmask(SIG_UNBLOCK, &alarm, nullptr);
        ::alarm(kChildSeconds);
        bool passed = false;
        try {
            passed = body();
        } catch (...) {
        }
        ::_exit(passed ? 0 : 1);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (WIFSIGNALED(status)) {
        return WTERMSIG(status) == SIGALRM ? "hung"
                                           : "killed by signal " + std::to_string(WTERMSIG(status));
    }
    return WEXITSTATUS(status) == 0 ? "passed" : "failed";
}

// Holds a lock on another thread from construction until destruction.
class HeldElsewhere {
  public:
    explicit HeldElsewhere(std::function<void()> lock, std::function<void()> unlock)
        : thread_([this, lock = std::move(lock), unlock = std::move(unlock)] {
              lock();
              held_.set_value();
              release_.get_future().wait();
              unlock();
          }) {
        held_.get_future().wait();
    }
    template <class M>
    explicit HeldElsewhere(M& mutex)
        : HeldElsewhere([&mutex] { mutex.lock(); }, [&mutex] { mutex.unlock(); }) {}
    ~HeldElsewhere() {
        release_.set_value();
        thread_.join();
    }

  private:
    std::promise<void> held_;
    std::promise<void> release_;
    std::thread thread_;
};

TEST(Fork, AChildTakesLocksThatOtherThreadsHeld) {
    process::Mutex mutex;
    process::SharedMutex shared;
    struct Row {
        const char* what;
        std::function<void()> lock;
        std::function<void()> unlock;
        std::function<bool()> in_child;
    };
    const Row rows[] = {
        {"mutex", [&] { mutex.lock(); }, [&] { mutex.unlock(); },
         [&] {
             // Twice: the child's own mutex, once made, is the one it keeps using.
             for (int i = 0; i < 2; ++i) std::lock_guard lock(mutex);
             return true;
         }},
        {"shared mutex, held exclusively, taken shared", [&] { shared.lock(); },
         [&] { shared.unlock(); },
         [&] {
             std::shared_lock lock(shared);
             return true;
         }},
        {"shared mutex, held shared, taken exclusively", [&] { shared.lock_shared(); },
         [&] { shared.unlock_shared(); },
         [&] {
             std::unique_lock lock(shared);
             return true;
         }},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.what);
        {
            HeldElsewhere held(row.lock, row.unlock);
            EXPECT_EQ(in_child(row.in_child), "passed");
            // A grandchild, forked while a thread of the child holds the child's lock.
            EXPECT_EQ(in_child([&] {
                          HeldElsewhere held_in_child(row.lock, row.unlock);
                          return in_child(row.in_child) == "passed";
                      }),
                      "passed");
        }
        // The parent's own lock is untouched and free again.
        row.lock();
        row.unlock();
    }
}

TEST(Fork, ForkWaitsForWorkThatHoldsItOff) {
    std::atomic<bool> done{false};
    std::promise<void> inside;
    std::thread worker([&] {
        const auto no_fork = process::hold_off_fork();
        inside.set_value();
        std::this_thread::sleep_for(200ms);
        done = true;
    });
    inside.get_future().wait();
    // The fork happens only once the worker is through, so the child sees its work done
    // and can take the gate itself.
    EXPECT_EQ(in_child([&] {
                  const auto no_fork = process::hold_off_fork();
                  return done.load();
              }),
              "passed");
    worker.join();
    static_cast<void>(process::hold_off_fork());
}

TEST(Fork, AChildMakesWhatAnotherThreadWasMaking) {
    // A value not yet made on every run of the test; kept, as a made value is for good.
    static auto& kept = *new std::vector<std::unique_ptr<process::MadeOnce<int>>>;
    auto& value = *kept.emplace_back(std::make_unique<process::MadeOnce<int>>());
    std::promise<void> making;
    std::thread maker([&] {
        value.get([&] {
            making.set_value();
            std::this_thread::sleep_for(200ms);
            return 7;
        });
    });
    making.get_future().wait();
    EXPECT_EQ(in_child([&] { return value.get([] { return 8; }) == 7; }), "passed");
    maker.join();
}

// The body of a GET, or the error's text.
asio::awaitable<std::string> body_of(std::shared_ptr<http::Transport> transport, std::string url) {
    http::HttpRequest request{http::Method::Get, std::move(url), {}, {}};
    auto answer = co_await transport->send(std::move(request));
    if (!answer) co_return answer.error().to_string();
    auto body = co_await std::move(*answer).text();
    if (!body) co_return body.error().to_string();
    co_return *body;
}

TEST(Fork, AChildSendsOverATransportWhoseLockWasHeld) {
    test::RawServer server([](int socket) {
        test::read_request_head(socket);
        test::write_all(socket, "HTTP/1.1 200 OK\r\nContent-Length: 2\r\n\r\nok");
    });
    auto transport = *http::Transport::create({});
    const auto send = [&] { return test::run(body_of(transport, server.url())); };
    // The parent's driver runs, with a pooled connection.
    ASSERT_EQ(send(), "ok");

    HeldElsewhere held(process::ForkProbe::lock_of(*transport));
    EXPECT_EQ(in_child([&] { return send() == "ok"; }), "passed");
}

TEST(Fork, AChildAcquiresFromASemaphoreWhoseLockWasHeld) {
    auto semaphore = client::Semaphore::create(1);
    // The parent's only permit is out and a task waits for it.
    auto taken = test::run(semaphore->acquire());
    asio::io_context io;
    asio::co_spawn(io, semaphore->acquire(), asio::detached);
    io.poll();
    ASSERT_EQ(semaphore->waiting(), 1u);

    {
        HeldElsewhere held(process::ForkProbe::lock_of(*semaphore));
        EXPECT_EQ(in_child([&] {
                      // Every permit is free in the child, and goes back.
                      for (int i = 0; i < 2; ++i) {
                          if (!test::run(semaphore->acquire())) return false;
                      }
                      return semaphore->available_permits() == 1;
                  }),
                  "passed");
    }
    taken.release();
    io.run();
    EXPECT_EQ(semaphore->waiting(), 0u);
}

}  // namespace
