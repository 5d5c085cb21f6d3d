#pragma once
#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include <boost/asio/any_io_executor.hpp>
#include <boost/asio/awaitable.hpp>
#include <boost/asio/bind_cancellation_slot.hpp>
#include <boost/asio/cancellation_signal.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/strand.hpp>
#include <boost/asio/this_coro.hpp>

#include "tessivar_core/handoff.hpp"
#include "tessivar_core/process.hpp"
#include "tessivar_core/result.hpp"
#include "tessivar_core/semaphore.hpp"
#include "tessivar_data/error.hpp"
#include "tessivar_data/v2/envelope.hpp"

namespace tessivar_data::v2::envelope {

// The lazy walk over every page of one paged route, following the server's cursor.
//
// Each pull resolves to exactly one item: the next page, an error (after which the walk
// is over), or none at the end, repeated on every later pull without a request. Nothing
// is sent before the first pull, and one pull sends at most one page request (its 429
// and 425 retries aside). Only `next_cursor` steers the walk: it ends after a page
// without one, and fails with the pagination error when a page brings back the very
// cursor its request carried.
//
// A walk is a handle: copies share one walk, and it may be pulled from any thread. Pulls
// that overlap are served one after another. A pull abandoned before its item arrives
// (its task cancelled) leaves the page request running inside the walk, in-flight permit
// and all; the next pull takes that same request over instead of sending another one.
// When the last handle goes, a request still in flight is abandoned and gives everything
// back. A step runs on a strand of the executor of the pull that started it, which must
// outlive the step. In a forked child, a request that a parent process had in flight is
// sent again, with the same cursor, by the child's next pull: its transfer and its
// threads are the parent's.
template <class Row>
class PageWalk {
  public:
    using Item = tessivar_core::Result<Page<Row>, tessivar_data::error::DataApiError>;

    // `request` must hold no "cursor" pair: each step sends a copy of it with `cursor`
    // (the builder's, then each page's `next_cursor`) appended last.
    PageWalk(Request<Page<Row>> request, std::optional<std::string> cursor)
        : state_(std::make_shared<State>(std::move(request), std::move(cursor))) {}

    boost::asio::awaitable<std::optional<Item>> next() const { return pull(state_); }

  private:
    // One page request in flight. Shared by the walk and the task that sends it, which
    // runs on a strand of its own so that only the walk can abandon it.
    struct Step {
        using Outcome = std::pair<std::exception_ptr, Item>;

        explicit Step(const boost::asio::any_io_executor& executor)
            : strand(boost::asio::make_strand(executor)) {}

        // Started by this process, not by a parent it was forked from.
        bool ours() const { return generation == tessivar_core::process::generation(); }

        const std::uint64_t generation = tessivar_core::process::generation();
        boost::asio::strand<boost::asio::any_io_executor> strand;
        boost::asio::cancellation_signal abandon;
        bool done = false;  // touched on `strand` only
        // The step's one outcome, kept until a pull takes it, whatever became of the
        // pulls that waited for it before.
        const std::shared_ptr<tessivar_core::client::Handoff<Outcome>> outcome =
            tessivar_core::client::Handoff<Outcome>::create();
    };

    struct State {
        State(Request<Page<Row>> r, std::optional<std::string> c)
            : request(std::move(r)), cursor(std::move(c)) {}
        State(const State&) = delete;
        State& operator=(const State&) = delete;
        ~State() {
            if (!step) return;
            if (!step->ours()) {
                // A parent's step: its strand and its task are not this process's to touch.
                tessivar_core::process::leave_behind(std::move(step));
                return;
            }
            // Signals are not thread-safe: the step is abandoned on its own strand.
            auto strand = step->strand;
            boost::asio::post(strand, [step = std::move(step)] {
                if (!step->done) step->abandon.emit(boost::asio::cancellation_type::terminal);
            });
        }

        enum class Phase { Ready, Fetching, Finished };

        // Everything below is touched only by the pull that holds the turn.
        std::shared_ptr<tessivar_core::client::Semaphore> turn =
            tessivar_core::client::Semaphore::create(1);
        Phase phase = Phase::Ready;
        std::optional<Request<Page<Row>>> request;  // gone once finished
        std::optional<std::string> cursor;          // the one to send, or the one sent
        std::shared_ptr<Step> step;                 // while fetching
    };

    static boost::asio::awaitable<std::optional<Item>> pull(std::shared_ptr<State> state) {
        tessivar_core::client::Permit turn = co_await state->turn->acquire();
        if (state->phase == State::Phase::Fetching && !state->step->ours()) {
            // Sent by a parent process, whose transfer never completes here: the walk
            // sends it again, `cursor` being still the one that step sent.
            tessivar_core::process::leave_behind(std::move(state->step));
            state->phase = State::Phase::Ready;
        }
        if (state->phase == State::Phase::Finished) co_return std::nullopt;
        if (state->phase == State::Phase::Ready) {
            state->step = start(*state, co_await boost::asio::this_coro::executor);
            state->phase = State::Phase::Fetching;
        }
        // A cancellation here throws and leaves the step to the next pull.
        auto taking = state->step->outcome->take();
        auto [failure, item] = co_await std::move(taking);
        state->step.reset();
        if (failure) {
            finish(*state);
            std::rethrow_exception(failure);
        }
        co_return settle(*state, std::move(item));
    }

    static std::shared_ptr<Step> start(const State& state,
                                       const boost::asio::any_io_executor& executor) {
        auto step = std::make_shared<Step>(executor);
        Request<Page<Row>> copy = *state.request;
        if (state.cursor) copy.query("cursor", *state.cursor);
        boost::asio::co_spawn(
            step->strand, std::move(copy).send(),
            boost::asio::bind_cancellation_slot(
                step->abandon.slot(), [step](std::exception_ptr failure, Item item) {
                    step->done = true;
                    step->outcome->put({std::move(failure), std::move(item)});
                }));
        return step;
    }

    static std::optional<Item> settle(State& state, Item item) {
        if (!item || !item->pagination.next_cursor) {
            finish(state);
            return item;
        }
        const std::string& next = *item->pagination.next_cursor;
        if (state.cursor && *state.cursor == next) {
            finish(state);
            return Item(std::unexpect, tessivar_data::error::DataApiError::Pagination{
                                           "server returned the cursor it was sent: " + next});
        }
        state.cursor = next;
        state.phase = State::Phase::Ready;
        return item;
    }

    static void finish(State& state) {
        state.phase = State::Phase::Finished;
        state.request.reset();
        state.cursor.reset();
    }

    std::shared_ptr<State> state_;
};

}  // namespace tessivar_data::v2::envelope
