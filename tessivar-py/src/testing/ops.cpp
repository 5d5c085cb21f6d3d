// Native operations for the Python tests, run through the same machinery as the
// API bindings: a class pair generated from one method table, and a record class.
#include <boost/asio/steady_timer.hpp>
#include <boost/asio/this_coro.hpp>
#include <boost/asio/use_awaitable.hpp>

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <stdexcept>

#include "clients/data/errors.hpp"
#include "frame/class_pair.hpp"
#include "frame/errors.hpp"
#include "frame/gil.hpp"
#include "frame/record.hpp"
#include "frame/registry.hpp"
#include "frame/route.hpp"
#include "frame/runtime.hpp"
#include "tessivar_core/query_text.hpp"
#include "testing/get_field.hpp"
#include "testing/json_text.hpp"
#include "testing/record_forms.hpp"
#include "testing/testing.hpp"

namespace tessivar_py::testing {
namespace {

using namespace frame;
namespace asio = boost::asio;
namespace json = tessivar_core::json;
namespace core = tessivar_core::error;
using tessivar_data::error::DataApiError;
using tessivar_data::v2::error::Duration;
using tessivar_data::v2::error::ErrorCode;
using tessivar_data::v2::error::V2Error;

// --- a record class -------------------------------------------------------------------------

// A record class over any JSON value whose properties look their member up by name:
// the lookup and the conversion of record classes, tested on their own. A property
// whose `member` is 1 reads the one exact key.
constexpr PropertyDef sample_properties[] = {
    {"id"},   {"condition_id"}, {"volume_24hr"}, {"type_"}, {"_id"},  {"a__b"},
    {"x_ßy"}, {"tokens"},       {"count"},       {"price"}, {"flag"}, {"question_id", 1},
};
// The one key read by a property whose `member` is 1: "question_id" reads "questionID" as written,
// while every other property goes through `get_field` by its own name.
constexpr const char* sample_exact_key = "questionID";
// Registered by `attach` beside the two class pairs, so the tests reach it as `Sample`.
constinit RecordType sample{"Sample", sample_properties};

// A record of this class is an untyped pointer to a `json::Value`; `record_body` is where such
// pointers come from, so the cast holds only for records made there.
const json::Value& sample_value(const void* record) {
    return *static_cast<const json::Value*>(record);
}

// The three record callbacks: read one property, convert the whole value with `json_to_python`,
// and give its JSON text with `json::to_string`.
constexpr RecordOps sample_ops{
    [](const void* record, const PropertyDef& p) {
        // `member` chooses the lookup: 1 means the exact key, anything else means a by-name search
        // with `get_field`.
        return p.member == 1 ? get_exact(sample_value(record), sample_exact_key)
                             : get_field(sample_value(record), p.name);
    },
    [](const void* record) { return json_to_python(sample_value(record)); },
    [](const void* record) { return json::to_string(sample_value(record)); },
};

// --- the operations -------------------------------------------------------------------------

struct Ops {};

// Read by the `live_sleeps` module function.
std::atomic<int> g_live_sleeps{0};

// Counts the sleeps whose task is still alive, so a test can see a cancelled one dropped.
struct LiveSleep {
    // The count rises when a sleep body starts and falls when its frame is destroyed, whether the
    // timer fired or the task was dropped mid-wait.
    LiveSleep() { ++g_live_sleeps; }
    ~LiveSleep() { --g_live_sleeps; }
    // Copies are deleted so that one sleep can never be counted twice.
    LiveSleep(const LiveSleep&) = delete;
    LiveSleep& operator=(const LiveSleep&) = delete;
};

// Maps a case name to a core error. `status` is used only by "api", and "timeout" and "url" ignore
// `message`; any other name throws `std::invalid_argument` inside the task body.
core::ApiError core_error(const std::string& which, std::uint16_t status, std::string message) {
    using E = core::ApiError;
    if (which == "api") return E::Api{status, std::move(message)};
    if (which == "authentication") return E::Authentication{std::move(message)};
    if (which == "validation") return E::Validation{std::move(message)};
    if (which == "rate_limit") return E::RateLimit{std::move(message)};
    if (which == "timeout") return E::Timeout{};
    if (which == "network") {
        return tessivar_core::http::HttpError{tessivar_core::http::HttpError::Kind::Request,
                                              std::move(message)};
    }
    if (which == "serialization") return tessivar_core::json::Error{std::move(message), 1, 2};
    if (which == "url") return tessivar_core::url::UrlError::RelativeUrlWithoutBase;
    throw std::invalid_argument("unknown core error case: " + which);
}

// Scans every enumerator from 0 through `Unknown`, comparing its wire text; text that matches none
// maps to `Unknown`.
ErrorCode code_of(const std::string& wire) {
    for (int i = 0; i <= static_cast<int>(ErrorCode::Unknown); ++i) {
        const auto code = static_cast<ErrorCode>(i);
        if (tessivar_data::v2::error::to_string(code) == wire) return code;
    }
    return ErrorCode::Unknown;
}

// The `LiveSleep` guard is made before the timer, so the task counts as live for the whole wait;
// the result is the same `ms` it was given.
Task<std::uint32_t> sleep_body(Ops, std::uint32_t ms) {
    LiveSleep live;
    // The timer is bound to the coroutine's own executor, so the task resumes on a runtime lane.
    asio::steady_timer timer(co_await asio::this_coro::executor, std::chrono::milliseconds(ms));
    co_await timer.async_wait(asio::use_awaitable);
    co_return ms;
}

// The thread of each step of a task that waits `waits` times: pthread_self(), which is
// what threading.get_ident() gives on the same thread.
Task<json::Value> threads_body(Ops, std::uint32_t waits) {
    json::Array seen;
    const auto here = [&] {
        seen.push_back(json::Value(static_cast<std::uint64_t>(pthread_self())));
    };
    here();
    for (std::uint32_t i = 0; i < waits; ++i) {
        // A 1 ms timer forces each resumption to pass through the executor, which may pick a
        // different thread.
        asio::steady_timer timer(co_await asio::this_coro::executor, std::chrono::milliseconds(1));
        co_await timer.async_wait(asio::use_awaitable);
        here();
    }
    co_return seen;
}

// With `data` absent or false, the core error becomes its exception directly; with true, it is
// first wrapped in `DataApiError` and goes through `data_err`.
Task<std::monostate> fail_core_body(Ops, std::string which, std::uint32_t status,
                                    std::string message, std::optional<bool> through_data) {
    // `status` is narrowed to 16 bits, so 70000 arrives as 4464.
    core::ApiError error =
        core_error(which, static_cast<std::uint16_t>(status), std::move(message));
    if (through_data.value_or(false))
        co_return std::unexpected(clients::data::data_err(DataApiError(error)));
    co_return std::unexpected(errors::exception_of(error));
}

Task<std::monostate> fail_v2_body(Ops, std::uint32_t status, std::string code, std::string message,
                                  std::string trace_id, bool retryable,
                                  std::optional<std::string> parameter,
                                  std::optional<double> retry_after_s) {
    // Splits fractional seconds into whole seconds and rounded nanoseconds: 1.25 gives {1,
    // 250000000}.
    std::optional<Duration> retry_after;
    if (retry_after_s) {
        const auto whole = static_cast<std::uint64_t>(*retry_after_s);
        retry_after = Duration{
            whole,
            static_cast<std::uint32_t>((*retry_after_s - static_cast<double>(whole)) * 1e9 + 0.5)};
    }
    // The wire code text becomes an enumerator through `code_of`, so unknown text yields
    // `ErrorCode::Unknown`.
    V2Error body{static_cast<std::uint16_t>(status),
                 code_of(code),
                 std::move(message),
                 std::move(trace_id),
                 retryable,
                 std::move(parameter),
                 retry_after};
    co_return std::unexpected(clients::data::data_err(DataApiError(std::move(body))));
}

Task<std::monostate> fail_pagination_body(Ops, std::string message) {
    co_return std::unexpected(
        clients::data::data_err(DataApiError::Pagination{std::move(message)}));
}

// The shared pointer owns the decoded value and is moved into the record, so `at` stays valid as
// long as the Python record object holds it.
Task<RecordValue> record_body(Ops, json::Value value) {
    auto held = std::make_shared<const json::Value>(std::move(value));
    const void* at = held.get();
    co_return RecordValue{&sample, {std::move(held), at, &sample_ops}};
}

// The unreachable `co_return` makes this a coroutine, so the exception is thrown while the task
// runs, not when it is created.
Task<std::monostate> throw_body(Ops) {
    throw std::runtime_error("boom");
    co_return std::monostate{};
}

// Every argument kind, echoed back as JSON (absent keyword arguments as null).
Task<json::Value> echo_body(Ops, std::string id, std::optional<std::string> text,
                            std::optional<std::uint32_t> u32, std::optional<std::int32_t> i32,
                            std::optional<std::int64_t> i64, std::optional<std::uint64_t> u64,
                            std::optional<double> f64, std::optional<bool> flag,
                            std::optional<std::vector<std::string>> texts,
                            std::optional<std::vector<std::int64_t>> ints) {
    // Absent values become null, the two list kinds become arrays, and 32-bit integers are widened
    // to the 64-bit signed or unsigned kind.
    auto opt = [](const auto& v) -> json::Value {
        if (!v) return nullptr;
        using T = std::remove_cvref_t<decltype(*v)>;
        if constexpr (std::is_same_v<T, std::vector<std::string>> ||
                      std::is_same_v<T, std::vector<std::int64_t>>) {
            json::Array a;
            for (const auto& e : *v) a.push_back(json::Value(e));
            return a;
        } else if constexpr (std::is_same_v<T, std::int32_t>) {
            return json::Value(static_cast<std::int64_t>(*v));
        } else if constexpr (std::is_same_v<T, std::uint32_t>) {
            return json::Value(static_cast<std::uint64_t>(*v));
        } else {
            return json::Value(*v);
        }
    };
    // `id` is always set; every other key is present too, holding null when its argument was not
    // passed.
    json::Object o;
    o.insert_or_assign("id", id);
    o.insert_or_assign("text", opt(text));
    o.insert_or_assign("u32", opt(u32));
    o.insert_or_assign("i32", opt(i32));
    o.insert_or_assign("i64", opt(i64));
    o.insert_or_assign("u64", opt(u64));
    o.insert_or_assign("f64", opt(f64));
    o.insert_or_assign("flag", opt(flag));
    o.insert_or_assign("texts", opt(texts));
    o.insert_or_assign("ints", opt(ints));
    co_return o;
}

// A result the conversion turns into a tuple, which must arrive as one value.
Task<std::monostate> pair_body(Ops) {
    // The value is ignored: `make_pair` is the converter that turns the result into the tuple (1,
    // 2).
    co_return std::monostate{};
}
// `Py_BuildValue` returns a new reference, so `steal` takes ownership without adding one.
Ref make_pair(std::monostate) {
    return Ref::steal(Py_BuildValue("(ii)", 1, 2));
}

// A namespace pair handed out by an accessor, as a client hands out its namespaces.
struct Child {
    // Set to 7 by the `child` accessor in `ops_methods`.
    std::uint32_t tag;
};

Task<std::uint32_t> tag_body(Child child) {
    co_return child.tag;
}

// The one-method table from which both `Child` and `ChildSync` are generated.
constexpr auto child_methods = methods<Child>(request("tag", params(), tag_body));
constinit ClassPair<Child> children{"Child", "ChildSync", pair_spec<child_methods>()};

// A route row, its body generated: the builder below stands for an API's request
// builder, each setter appending one pair, its send answering with the pairs.
std::atomic<int> g_route_sends{0};

class PairsRequest {
  public:
    // Every answer therefore begins with the pair ["id", id].
    explicit PairsRequest(std::string id) { append("id", id); }

    // Each pair is a two-element array [key, text], kept in the order the setters ran.
    void append(const char* key, const std::string& text) {
        pairs_.push_back(json::Array{json::Value(key), json::Value(text)});
    }
    // Bound to the "fail" keyword through a member pointer; it returns `*this` so setters can be
    // chained.
    PairsRequest& fail(bool v) {
        fail_ = v;
        return *this;
    }

    // Only callable on an rvalue; it moves the whole builder into `answer`, so the coroutine owns
    // its own copy instead of pointing at a builder that may be gone when it resumes.
    asio::awaitable<tessivar_core::Result<json::Value, core::ApiError>> send() && {
        return answer(std::move(*this));
    }

  private:
    static asio::awaitable<tessivar_core::Result<json::Value, core::ApiError>> answer(
        PairsRequest self) {
        // Counted when the coroutine runs, before the failure check.
        ++g_route_sends;
        if (self.fail_) {
            // Fails with a Validation error whose text is "no".
            co_return tessivar_core::Unexpected(core::ApiError(core::ApiError::Validation{"no"}));
        }
        // On success the answer is the pairs array, such as [["id","x"],["first",...]].
        co_return json::Value(std::move(self.pairs_));
    }

    json::Array pairs_;
    bool fail_ = false;
};

// The key pointer is captured and kept, so it must be a string literal or other static text; the
// value goes through `query_text` before it is appended.
constexpr auto pair_setter(const char* key) {
    return [key](PairsRequest& request, const auto& value) {
        request.append(key, tessivar_core::request::query_text(value));
    };
}

// A check that takes "ASC" or "DESC" alone, under the name `what`.
template <const char* What>
Outcome<std::string> exact_direction(std::string_view text) {
    if (text == "ASC" || text == "DESC") return std::string(text);
    return std::unexpected(
        PyErrValue::value_error(std::string(What) + " '" + std::string(text) + "'"));
}
// Each message is a static array so it can serve as a template argument, which gives each keyword
// its own check.
constexpr char kDirection[] = "bad direction";
constexpr char kOrder[] = "bad order";
constexpr char kLater[] = "bad later";

// No answer of this route is a record.
struct NoRecords {};

// The route builder gets a function from `Ops` to the object routes are called on (here `Ops`
// itself) and the `NoRecords` tag.
constexpr auto test_route = routes([](const Ops& ops) { return ops; }, NoRecords{});

// "direction" and "order" attach the same check with `at_call` and "later" attaches it with
// `in_task`, so tests can compare where each refusal surfaces.
constexpr auto pairs_route = test_route(
    "route", [](const Ops&, std::string id) { return PairsRequest(std::move(id)); },
    positional<arg::Text>("id"), keyword<arg::U32>("first", pair_setter("first")),
    keyword<arg::Text>("direction", pair_setter("direction")).at_call(exact_direction<kDirection>),
    keyword<arg::Text>("order", pair_setter("order")).at_call(exact_direction<kOrder>),
    keyword<arg::Text>("later", pair_setter("later")).in_task(exact_direction<kLater>),
    keyword<arg::Bool>("fail", &PairsRequest::fail));

// Takes no parameters and never fails.
constexpr auto ops_constructor = constructor(params(), []() -> Outcome<Ops> { return Ops{}; });

// Each `request` row pairs a Python name and its parameter list with the body that gets them in
// that order; "pair" adds a result converter, and "child" hands out a `Child` tagged 7.
constexpr auto ops_methods = methods<Ops>(
    request("sleep", params(positional<arg::U32>("ms")), sleep_body),
    request("threads", params(positional<arg::U32>("waits")), threads_body),
    request("fail_core",
            params(positional<arg::Text>("case"), positional<arg::U32>("status"),
                   positional<arg::Text>("message"), keyword<arg::Bool>("data")),
            fail_core_body),
    request("fail_v2",
            params(positional<arg::U32>("status"), positional<arg::Text>("code"),
                   positional<arg::Text>("message"), positional<arg::Text>("trace_id"),
                   positional<arg::Bool>("retryable"), keyword<arg::Text>("parameter"),
                   keyword<arg::F64>("retry_after_s")),
            fail_v2_body),
    request("fail_pagination", params(positional<arg::Text>("message")), fail_pagination_body),
    request("record", params(positional<JsonText>("json_text")), record_body),
    request("throw_internal", params(), throw_body),
    request("echo",
            params(positional<arg::Text>("id"), keyword<arg::Text>("text"),
                   keyword<arg::U32>("u32"), keyword<arg::I32>("i32"), keyword<arg::I64>("i64"),
                   keyword<arg::U64>("u64"), keyword<arg::F64>("f64"), keyword<arg::Bool>("flag"),
                   keyword<arg::TextList>("texts"), keyword<arg::I64List>("ints")),
            echo_body),
    request("pair", params(), pair_body, make_pair), pairs_route,
    accessor("child", &children, [](const Ops&) { return Child{7}; }));

// Generates the awaitable `Ops` and the blocking `OpsSync` from the one table and constructor.
constinit ClassPair<Ops> ops{"Ops", "OpsSync", pair_spec<ops_methods, ops_constructor>()};

// --- module functions -------------------------------------------------------------------------

PyObject* bridge_built(PyObject*, PyObject*) {
    return PyBool_FromLong(bridge_runtime_built() ? 1 : 0);
}

PyObject* live_sleeps(PyObject*, PyObject*) {
    return PyLong_FromLong(g_live_sleeps.load());
}

// Calls `fn()` on a lane of the bridge runtime and returns its result or raises its
// exception: how a test reaches code that runs inside a runtime.
PyObject* run_on_worker(PyObject*, PyObject* fn) {
    // The call runs on a runtime thread that takes the GIL itself, so the caller must release the
    // GIL while it waits or the two would deadlock.
    return guarded([&]() -> PyObject* {
        Runtime& rt = bridge_runtime();
        Ref result;
        PyObject *type = nullptr, *value = nullptr, *traceback = nullptr;
        std::promise<void> done;
        without_gil([&] {
            asio::post(rt.executor(), [&] {
                {
                    GilHold hold;
                    result = Ref::steal(PyObject_CallFunctionObjArgs(fn, nullptr));
                    // The error indicator belongs to each thread, so it is fetched here under the
                    // GIL and restored later on the calling thread.
                    if (!result) PyErr_Fetch(&type, &value, &traceback);
                }
                // Signalled after the `GilHold` scope closes, so the GIL is free again before the
                // caller wakes.
                done.set_value();
            });
            // Blocking until the posted call finishes is also what keeps the by-reference captures
            // valid.
            done.get_future().wait();
            return 0;
        });
        if (!result) {
            PyErr_Restore(type, value, traceback);
            return nullptr;
        }
        return result.release();
    });
}

PyObject* get_field_of(PyObject*, PyObject* args) {
    return guarded([&]() -> PyObject* {
        PyObject *text, *name;
        // "OU" accepts any object as the JSON text but requires the name to be a `str`.
        if (!PyArg_ParseTuple(args, "OU", &text, &name)) return nullptr;
        json::Value value;
        // The text is parsed as JSON by `JsonText::convert`; a parse failure leaves its Python
        // error set.
        if (!JsonText::convert(text, value)) return nullptr;
        auto field = utf8_of(name);
        if (!field) return nullptr;
        return get_field(value, *field).release();
    });
}

// Returns null, with the error left set, when the name is not valid UTF-8 or `camel_case` refuses
// it.
PyObject* camel_case_of(PyObject*, PyObject* name) {
    return guarded([&]() -> PyObject* {
        auto field = utf8_of(name);
        if (!field) return nullptr;
        auto camel = camel_case(*field);
        if (!camel) return nullptr;
        return new_str(*camel).release();
    });
}

// An internal fault with the text `text`, thrown inside the entry guard.
PyObject* fault(PyObject*, PyObject* text) {
    return guarded([&]() -> PyObject* {
        auto what = utf8_of(text);
        if (!what) return nullptr;
        // Thrown inside `guarded`, so the test sees how an unexpected C++ exception reaches
        // Python.
        throw std::logic_error(*what);
    });
}

PyObject* route_sends(PyObject*, PyObject*) {
    return PyLong_FromLong(g_route_sends.load());
}

// `record_classes`, `record_fixture` and `two_ways` come from record_forms.cpp. The all-null row
// ends the table.
PyMethodDef functions[] = {
    {"bridge_built", bridge_built, METH_NOARGS,
     "bridge_built()\n--\n\nWhether the runtime of the awaitable methods is built."},
    {"live_sleeps", live_sleeps, METH_NOARGS, "live_sleeps()\n--\n\nSleep tasks still alive."},
    {"route_sends", route_sends, METH_NOARGS, "route_sends()\n--\n\nSends of the test route."},
    {"run_on_worker", run_on_worker, METH_O, "run_on_worker(fn)\n--\n\nfn() on a runtime worker."},
    {"get_field", get_field_of, METH_VARARGS, "get_field(json_text, name)\n--\n\n"},
    {"camel_case", camel_case_of, METH_O, "camel_case(name)\n--\n\n"},
    {"fault", fault, METH_O, "fault(text)\n--\n\nAn internal fault with the text `text`."},
    {"record_classes", record_classes, METH_NOARGS,
     "record_classes()\n--\n\n[(record class, kept as text)]"},
    {"record_fixture", record_fixture, METH_O, "record_fixture(cls)\n--\n\n"},
    {"two_ways", two_ways, METH_VARARGS, "two_ways(cls, json_text)\n--\n\n(decoded, over text)"},
    {nullptr, nullptr, 0, nullptr},
};

}  // namespace

// Builds the `_testing` submodule with the functions and the five classes, then attaches it to
// `module`; on any failure it returns false and the `Ref`s release whatever was built.
bool attach(PyObject* module) {
    Ref name = Ref::steal(PyUnicode_FromString("_testing"));
    if (!name) return false;
    Ref testing = Ref::steal(PyModule_NewObject(name.get()));
    if (!testing || PyModule_AddFunctions(testing.get(), functions) < 0) return false;
    if (!add_classes(testing.get(), {ops.awaitable, ops.blocking, children.awaitable,
                                     children.blocking, sample})) {
        return false;
    }
    // The attribute takes its own reference, and the `Ref` then drops the local one.
    return PyObject_SetAttrString(module, "_testing", testing.get()) == 0;
}

}  // namespace tessivar_py::testing
