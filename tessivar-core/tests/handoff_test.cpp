/*
 * Checks that a Handoff<std::string> passes a value from put to a coroutine awaiting take on an
 * io_context. Wait spawns one take with a cancellation slot and records the value, or "aborted"
 * when the take ends with operation_aborted. The tests cover a put before any wait, a put from
 * another thread, and a cancelled wait that must leave the value for the next one.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/io_context.hpp>
#include <boost/system/system_error.hpp>

#include "tessivar_core/handoff.hpp"

namespace {

using namespace std::chrono_literals;
using tessivar_core::client::Handoff;
namespace asio = boost::asio;

// One wait on `handoff`, spawned on `io`: its value, or "aborted" once it ends cancelled.
struct Wait {
    // Stays empty until the completion handler runs, so a wait that never finishes fails the
    // comparison instead of matching.
    std::optional<std::string> outcome;
    asio::cancellation_signal cancel;

    void start(asio::io_context& io, const std::shared_ptr<Handoff<std::string>>& handoff) {
        asio::co_spawn(io, handoff->take(),
                       asio::bind_cancellation_slot(
                           cancel.slot(), [this](std::exception_ptr failure, std::string value) {
                               if (!failure) {
                                   outcome = std::move(value);
                                   return;
                               }
                               // Only system_error is caught here: operation_aborted becomes
                               // "aborted" and any other code its what() text.
                               try {
                                   std::rethrow_exception(failure);
                               } catch (const boost::system::system_error& e) {
                                   outcome = e.code() == asio::error::operation_aborted ? "aborted"
                                                                                        : e.what();
                               }
                           }));
    }
};

TEST(Handoff, AValuePutBeforeAnyWaitGoesToTheFirstWait) {
    asio::io_context io;
    auto handoff = Handoff<std::string>::create();
    handoff->put("page");
    Wait wait;
    wait.start(io, handoff);
    io.run();
    EXPECT_EQ(wait.outcome, "page");
}

TEST(Handoff, AValuePutFromAnotherThreadWakesTheWait) {
    asio::io_context io;
    auto handoff = Handoff<std::string>::create();
    Wait wait;
    wait.start(io, handoff);
    io.poll();  // the wait is set up
    std::thread putter([&] { handoff->put("page"); });
    io.run();
    putter.join();
    EXPECT_EQ(wait.outcome, "page");
}

TEST(Handoff, ACancelledWaitLeavesTheValueToTheNextWait) {
    // The value comes while the next wait is on, or before it starts, when none is.
    for (const bool next_waits : {true, false}) {
        SCOPED_TRACE(next_waits ? "the next wait is on" : "no wait is on");
        asio::io_context io;
        auto handoff = Handoff<std::string>::create();
        Wait first;
        first.start(io, handoff);
        io.poll();
        // Cancels while the take is suspended; after poll has returned, the context must be
        // restarted before it can run again.
        first.cancel.emit(asio::cancellation_type::terminal);
        io.restart();
        io.run();
        EXPECT_EQ(first.outcome, "aborted");

        Wait next;
        // With no take waiting, the put must keep the value rather than hand it to the cancelled
        // first wait.
        if (!next_waits) handoff->put("page");
        next.start(io, handoff);
        io.restart();
        io.poll();
        if (next_waits) handoff->put("page");
        // The cancellation left in the first wait's slot touches nothing now.
        first.cancel.emit(asio::cancellation_type::terminal);
        io.restart();
        // run_for caps the test at five seconds should the next wait never complete.
        io.run_for(5s);
        EXPECT_EQ(next.outcome, "page");
    }
}

}  // namespace
