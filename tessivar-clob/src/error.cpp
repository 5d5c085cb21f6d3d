/*
 * Builds and renders ClobError, a variant over API, crypto, signing, tick-size, FAK, FOK and
 * burst-capacity cases. from_response parses a failed HTTP answer into an API error, and
 * from_failed_answer then narrows validation errors whose message matches known FAK or FOK phrases
 * into their own cases. to_string gives user text and debug_string a structured form, both by
 * visiting the variant with one lambda per case.
 */
#include "tessivar_clob/error.hpp"

#include <ostream>
#include <string_view>

#include "tessivar_core/debug.hpp"

namespace tessivar_clob::error {
namespace {

// Merges lambdas into one visitor; because std::visit needs every case handled, a new ClobError
// case does not compile until both visits cover it.
template <class... F>
struct Overload : F... {
    using F::operator()...;
};

// The word that names the signing component. It holds none of the words by which
// Python picks an exception class, so a signer failure stays a plain API error.
constexpr std::string_view kSigner = "Signer";

// Only A to Z are folded: the exchange writes these phrases in ASCII, and a look-alike
// letter from elsewhere in Unicode must not match.
std::string ascii_lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool contains(std::string_view text, std::string_view part) {
    return text.find(part) != std::string_view::npos;
}

}  // namespace

ClobError ClobError::from_failed_answer(Api core) {
    // Only validation errors are inspected; any other API error passes through unchanged.
    const auto* validation = core.get<Api::Validation>();
    if (validation == nullptr) return ClobError(std::move(core));
    // Matching ignores ASCII case, so "FAK order" and "fak ORDER" both count.
    const std::string lower = ascii_lower(validation->message);
    // Example: "FAK order: no match" becomes FakUnmatched and keeps the message in its original
    // case.
    if (contains(lower, "fak order") &&
        (contains(lower, "no match") || contains(lower, "no orders found"))) {
        return FakUnmatched{validation->message};
    }
    // FAK is tested first, so a message that matches both rules becomes FakUnmatched.
    if (contains(lower, "fok order") &&
        (contains(lower, "fully filled") || contains(lower, "killed"))) {
        return FokUnfilled{validation->message};
    }
    return ClobError(std::move(core));
}

boost::asio::awaitable<ClobError> ClobError::from_response(tessivar_core::http::Response response) {
    // The response body is parsed before the message is classified.
    co_return from_failed_answer(co_await Api::from_response(std::move(response)));
}

std::string ClobError::to_string() const {
    return std::visit(
        Overload{
            [](const Api& e) { return e.to_string(); },
            [](const Crypto& e) { return "Crypto error: " + e.message; },
            [](const Signing& e) { return std::string(kSigner) + " error: " + e.message; },
            [](const InvalidTickSize& e) {
                return "invalid tick size: " + e.to_string() +
                       ". Valid values are 0.1, 0.01, 0.001, or 0.0001";
            },
            [](const FakUnmatched& e) { return "FAK order killed unmatched: " + e.message; },
            [](const FokUnfilled& e) { return "FOK order killed unfilled: " + e.message; },
            [](const BurstCapacityExceeded& e) { return e.to_string(); },
        },
        case_);
}

std::string ClobError::debug_string() const {
    using tessivar_core::debug::quoted;
    return std::visit(
        Overload{
            [](const Api& e) { return "Api(" + e.debug_string() + ")"; },
            [](const Crypto& e) { return "Crypto(" + quoted(e.message) + ")"; },
            [](const Signing& e) { return std::string(kSigner) + "(" + quoted(e.message) + ")"; },
            [](const InvalidTickSize& e) { return "InvalidTickSize(" + e.debug_string() + ")"; },
            [](const FakUnmatched& e) {
                return "FakUnmatched { message: " + quoted(e.message) + " }";
            },
            [](const FokUnfilled& e) {
                return "FokUnfilled { message: " + quoted(e.message) + " }";
            },
            [](const BurstCapacityExceeded& e) {
                return "BurstCapacityExceeded(" + e.debug_string() + ")";
            },
        },
        case_);
}

std::ostream& operator<<(std::ostream& out, const ClobError& error) {
    return out << error.debug_string();
}

}  // namespace tessivar_clob::error
