/*
 * Throttles trading calls per signer by account tier, with separate order and cancel token
 * buckets. Each tier maps to burst and rate figures in a fixed table, and Buckets::for_tier builds
 * one CellRateLimiter for each kind. SignerLimiter::acquire charges a request one token, or its
 * count for batch calls, against the bucket for its kind, and refuses at once a cost the bucket
 * could never hold. observe reads the server's rate-limit headers and records them as the latest
 * status. When the headers name a different tier, it swaps in fresh buckets for that tier.
 */
#include "tessivar_core/signer_limit.hpp"

#include <algorithm>
#include <array>
#include <cctype>
#include <charconv>
#include <limits>
#include <mutex>
#include <shared_mutex>

#include "tessivar_core/process.hpp"

namespace tessivar_core::signer_limit {
namespace {

struct TierRow {
    std::string_view name;
    TierLimits limits;
};

// Cancel limits are twice the order limits, except Diamond's cancel burst (1575).
constexpr std::array<TierRow, 8> kTiers{{
    {"Standard", {60, 40, 120, 80}},
    {"Copper", {90, 60, 180, 120}},
    {"Bronze", {120, 80, 240, 160}},
    {"Silver", {300, 200, 600, 400}},
    {"Gold", {600, 400, 1200, 800}},
    {"Platinum", {675, 450, 1350, 900}},
    {"Diamond", {787, 525, 1575, 1050}},
    {"Elite", {900, 600, 1800, 1200}},
}};

// Tier values index kTiers directly, so the enum's order must match the table's row order.
const TierRow& row_of(Tier tier) {
    return kTiers[static_cast<std::size_t>(tier)];
}

// rate is tokens per second, turned into the nanoseconds between tokens; for example, rate 40
// gives 25 ms. rate must be non-zero, and every table rate is.
std::shared_ptr<CellRateLimiter> limiter(std::uint32_t burst, std::uint32_t rate) {
    return std::make_shared<CellRateLimiter>(std::chrono::nanoseconds(1'000'000'000 / rate), burst);
}

// Header values count only when made of tabs and visible ASCII characters.
std::optional<std::string_view> visible(const http::Headers& headers, std::string_view name) {
    // A missing header and one holding a control or non-ASCII byte both come back as nullopt, so
    // later parsing sees only absent or printable text.
    const auto value = headers.get(name);
    if (!value) return std::nullopt;
    for (unsigned char c : *value) {
        if (c != '\t' && (c < 0x20 || c > 0x7E)) return std::nullopt;
    }
    return value;
}

std::string_view trim_blanks(std::string_view s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
    return s;
}

// An unsigned decimal number: an optional "+", then digits only, within range.
template <class U>
std::optional<U> parse_unsigned(std::optional<std::string_view> text) {
    // The first-digit check refuses empty text, a '-' and a second '+' before from_chars runs. The
    // end check refuses trailing text such as 12a, and a value too big for U fails with an error
    // code, so each of these gives nullopt. Example: " +42\t" gives 42.
    if (!text) return std::nullopt;
    std::string_view s = trim_blanks(*text);
    if (s.starts_with('+')) s.remove_prefix(1);
    if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;
    U value{};
    const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
    if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
    return value;
}

}  // namespace

std::string_view to_string(Tier tier) {
    return row_of(tier).name;
}

std::string_view to_string(TradingBucket bucket) {
    return bucket == TradingBucket::Order ? "Order" : "Cancel";
}

// Trims any isspace characters, lowercases ASCII letters and compares the result with each table
// name after lowering its first letter. Every name is capitalized only at its first letter, so
// this is a case-insensitive match: " GOLD " gives Gold.
std::optional<Tier> tier_from_header(std::string_view text) {
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) {
        text.remove_prefix(1);
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) {
        text.remove_suffix(1);
    }
    if (text.empty()) return std::nullopt;
    std::string lowered(text);
    for (char& c : lowered) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    for (std::size_t i = 0; i < kTiers.size(); ++i) {
        std::string name(kTiers[i].name);
        // Relies on every table name starting with an uppercase ASCII letter.
        name[0] = static_cast<char>(name[0] - 'A' + 'a');
        if (lowered == name) return static_cast<Tier>(i);
    }
    return std::nullopt;
}

TierLimits limits_of(Tier tier) {
    return row_of(tier).limits;
}

Buckets Buckets::for_tier(Tier tier) {
    const TierLimits l = limits_of(tier);
    auto order = limiter(l.order_burst, l.order_rate);
    auto cancel = limiter(l.cancel_burst, l.cancel_rate);
    return Buckets{std::move(order), std::move(cancel), tier};
}

std::string BurstCapacityExceeded::to_string() const {
    const std::string capacity_text = std::to_string(capacity);
    return "batch costs " + std::to_string(cost) + " tokens but the " +
           std::string(signer_limit::to_string(bucket)) + " bucket at tier " +
           std::string(signer_limit::to_string(tier)) + " holds at most " + capacity_text +
           "; this can never succeed \u2014 split it into batches of " + capacity_text +
           " or fewer";
}

std::string BurstCapacityExceeded::debug_string() const {
    return "BurstCapacityExceeded { cost: " + std::to_string(cost) +
           ", capacity: " + std::to_string(capacity) +
           ", tier: " + std::string(signer_limit::to_string(tier)) +
           ", bucket: " + std::string(signer_limit::to_string(bucket)) + " }";
}

struct SignerLimiter::Inner {
    explicit Inner(Tier tier, std::shared_ptr<const rate_limit::Clock> c)
        : clock(std::move(c)), buckets(Buckets::for_tier(tier)) {}

    const std::shared_ptr<const rate_limit::Clock> clock;
    // Of this process: a child never waits on a parent thread's hold, and keeps what
    // the parent had seen.
    mutable process::SharedMutex status_mutex;
    RateLimitStatus status;
    mutable process::SharedMutex buckets_mutex;
    Buckets buckets;
};

SignerLimiter::SignerLimiter(Tier tier, std::shared_ptr<const rate_limit::Clock> clock)
    : inner_(std::make_shared<Inner>(tier, std::move(clock))) {}

boost::asio::awaitable<Result<void, BurstCapacityExceeded>> SignerLimiter::acquire(
    TradingOperation operation, std::uint32_t count) const {
    return acquire_on(inner_, operation, count);
}

// A static coroutine taking the shared Inner by value, so a waiting request keeps the limiter
// state alive after the handle is gone.
boost::asio::awaitable<Result<void, BurstCapacityExceeded>> SignerLimiter::acquire_on(
    std::shared_ptr<Inner> inner, TradingOperation operation, std::uint32_t count) {
    // Only PostOrder and PostOrders draw on the order bucket; every other operation is charged to
    // the cancel bucket.
    const bool order =
        operation == TradingOperation::PostOrder || operation == TradingOperation::PostOrders;
    const TradingBucket bucket = order ? TradingBucket::Order : TradingBucket::Cancel;

    std::shared_ptr<CellRateLimiter> limiter;
    Tier tier;
    {
        // The limiter pointer and tier are copied under a shared lock, so the wait below holds no
        // lock and a concurrent observe can replace the buckets.
        std::shared_lock lock(inner->buckets_mutex);
        limiter = order ? inner->buckets.order : inner->buckets.cancel;
        tier = inner->buckets.tier;
    }

    const bool batch =
        operation == TradingOperation::PostOrders || operation == TradingOperation::CancelOrders;
    // Batch calls cost their count, at least 1, so an empty batch still costs a token. Single
    // calls cost 1 whatever count says. Example: CancelOrders with count 0 costs 1, and PostOrders
    // with 30 costs 30.
    const std::uint32_t cost = batch ? std::max<std::uint32_t>(count, 1) : 1;
    // A cost above the burst could never be met, so it fails now instead of waiting forever.
    if (cost > limiter->burst()) {
        // The capacity reported is the table's burst for the tier read above, the same figure the
        // checked limiter was built with.
        const TierLimits l = limits_of(tier);
        co_return Unexpected(
            BurstCapacityExceeded{cost, order ? l.order_burst : l.cancel_burst, tier, bucket});
    }
    // A tier change meanwhile swaps the limiters; this request stays on the one it took.
    co_await limiter->acquire(*inner->clock, cost);
    co_return Result<void, BurstCapacityExceeded>();
}

// The status is replaced as a whole by what this response carried, with absent headers left empty.
// A response with none of the four headers keeps the previous status.
void SignerLimiter::observe(const http::Headers& headers) const {
    RateLimitStatus seen;
    seen.remaining = parse_unsigned<std::uint32_t>(visible(headers, "poly-ratelimit-remaining"));
    seen.reset = parse_unsigned<std::uint64_t>(visible(headers, "poly-ratelimit-reset"));
    // An unrecognized tier name leaves seen.tier empty, so the buckets stay as they are.
    if (const auto text = visible(headers, "poly-ratelimit-tier"))
        seen.tier = tier_from_header(*text);
    if (const auto text = visible(headers, "poly-ratelimit-warning")) {
        const auto trimmed = trim_blanks(*text);
        // Only the header side needs lowering, since the pattern "true" is already lowercase; any
        // other text, "1" included, gives false.
        seen.warning = trimmed.size() == 4 &&
                       std::equal(trimmed.begin(), trimmed.end(), "true", [](char a, char b) {
                           return (a >= 'A' && a <= 'Z' ? a - 'A' + 'a' : a) == b;
                       });
    }
    if (!seen.remaining && !seen.reset && !seen.tier && !seen.warning) return;
    {
        std::unique_lock lock(inner_->status_mutex);
        // Status and buckets sit under separate locks, so a reader can briefly see the new tier in
        // the status before the buckets change.
        inner_->status = seen;
    }
    if (seen.tier) {
        std::unique_lock lock(inner_->buckets_mutex);
        // A new tier gets new limiter objects with no record of tokens spent under the old ones. A
        // repeated tier keeps the existing buckets and their state.
        if (inner_->buckets.tier != *seen.tier) inner_->buckets = Buckets::for_tier(*seen.tier);
    }
}

RateLimitStatus SignerLimiter::status() const {
    std::shared_lock lock(inner_->status_mutex);
    return inner_->status;
}

Tier SignerLimiter::tier() const {
    std::shared_lock lock(inner_->buckets_mutex);
    return inner_->buckets.tier;
}

}  // namespace tessivar_core::signer_limit
