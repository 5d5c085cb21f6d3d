// The CLOB health namespace, awaitable (ClobHealth) and blocking (ClobHealthSync),
// from one method table.
#include <chrono>
#include <utility>

#include "clients/clob/classes.hpp"
#include "clients/clob/deliver.hpp"
#include "frame/send_records.hpp"
#include "types/clob/records.hpp"

namespace tessivar_py::clients::clob {
namespace {

using namespace frame;
using tessivar_clob::api::health::Health;

// Seconds to the nanosecond, as far as a double holds them: 1.5 s gives 1.5.
double seconds_of(std::chrono::nanoseconds elapsed) {
    const auto count = static_cast<std::uint64_t>(elapsed.count());
    return static_cast<double>(count / 1'000'000'000u) +
           static_cast<double>(count % 1'000'000'000u) / 1e9;
}

Task<double> ping(ClobHandle clob) {
    const Health health = clob->health();
    auto elapsed = co_await health.ping();
    if (!elapsed) co_return tessivar_core::Unexpected(exception_of(elapsed.error()));
    co_return seconds_of(*elapsed);
}

Task<RecordValue> server_time(ClobHandle clob) {
    const Health health = clob->health();
    auto request = health.server_time();
    auto records = co_await send_records(std::move(request));
    co_return records;
}

constexpr auto health_methods = methods<ClobHandle>(request("ping", params(), ping),
                                                    request("server_time", params(), server_time));

}  // namespace

constinit ClassPair<ClobHandle> health_classes{"ClobHealth", "ClobHealthSync",
                                               pair_spec<health_methods>()};

}  // namespace tessivar_py::clients::clob
