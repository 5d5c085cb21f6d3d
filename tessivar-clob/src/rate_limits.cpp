/*
 * Builds the CLOB rate-limit table: a global limit plus rows that each name a path prefix, an
 * optional method and one or more buckets. Order and cancel routes get dual limits, a burst per 10
 * seconds and a sustained count per 600 seconds; the other routes get 10-second buckets, and some
 * GET routes share one bucket.
 */
#include "tessivar_clob/rate_limits.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace tessivar_clob::client {

namespace rl = tessivar_core::rate_limit;
using tessivar_core::http::Method;

rl::RateLimiter rate_limiter(std::shared_ptr<const rl::Clock> clock) {
    using rl::per_10s;
    using std::chrono::seconds;
    const auto row = [](std::string prefix, std::optional<Method> method,
                        std::vector<std::shared_ptr<rl::Bucket>> buckets) {
        return rl::EndpointLimit{std::move(prefix), false, method, std::move(buckets)};
    };
    const auto dual = [](std::string prefix, Method method, std::uint32_t burst,
                         std::uint32_t sustained) {
        return rl::dual_limit(std::move(prefix), method, {burst, seconds(10)},
                              {sustained, seconds(600)});
    };
    // One bucket object is handed to four rows, so GET /trades, /orders, /order and /notifications
    // draw from the same 900 tokens per 10 seconds.
    const std::shared_ptr<rl::Bucket> shared = per_10s(900);
    const std::nullopt_t any = std::nullopt;

    std::vector<rl::EndpointLimit> table;
    // 27 matches the rows pushed below.
    table.reserve(27);
    table.push_back(row("/balance-allowance/update", any, {per_10s(50)}));
    table.push_back(row("/balance-allowance", any, {per_10s(200)}));
    // Example: POST /order allows 5000 per 10 seconds and 120000 per 600 seconds.
    table.push_back(dual("/order", Method::Post, 5000, 120000));
    table.push_back(dual("/order", Method::Delete, 5000, 120000));
    table.push_back(dual("/orders", Method::Post, 2000, 21000));
    table.push_back(dual("/orders", Method::Delete, 2000, 15000));
    table.push_back(dual("/cancel-all", Method::Delete, 250, 6000));
    table.push_back(dual("/cancel-market-orders", Method::Delete, 1500, 21000));
    // /notifications lists two buckets: the shared one and its own 125 per 10 seconds.
    table.push_back(row("/notifications", any, {shared, per_10s(125)}));
    table.push_back(row("/trades", Method::Get, {shared}));
    table.push_back(row("/orders", Method::Get, {shared}));
    table.push_back(row("/order", Method::Get, {shared}));
    table.push_back(row("/data/orders", any, {per_10s(500)}));
    table.push_back(row("/data/trades", any, {per_10s(500)}));
    table.push_back(row("/data", any, {per_10s(500)}));
    table.push_back(row("/auth", any, {per_10s(100)}));
    table.push_back(row("/prices-history", any, {per_10s(1000)}));
    table.push_back(row("/book", any, {per_10s(1500)}));
    table.push_back(row("/books", any, {per_10s(500)}));
    table.push_back(row("/price", any, {per_10s(1500)}));
    table.push_back(row("/prices", any, {per_10s(500)}));
    table.push_back(row("/midpoint", any, {per_10s(1500)}));
    table.push_back(row("/midpoints", any, {per_10s(500)}));
    table.push_back(row("/tick-size", any, {per_10s(200)}));
    table.push_back(row("/ok", any, {per_10s(100)}));
    table.push_back(row("/markets", any, {per_10s(1500)}));
    table.push_back(row("/neg-risk", any, {per_10s(1500)}));
    // The global count and window come from kGlobalLimit; the clock argument is handed on
    // unchanged.
    return rl::RateLimiter(kGlobalLimit.count, kGlobalLimit.window, std::move(table),
                           std::move(clock));
}

}  // namespace tessivar_clob::client
