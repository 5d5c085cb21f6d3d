#pragma once
#include <iosfwd>
#include <string>
#include <type_traits>
#include <utility>
#include <variant>

#include <boost/asio/awaitable.hpp>

#include "tessivar_clob/burst_capacity.hpp"
#include "tessivar_clob/types/parse_tick_size_error.hpp"
#include "tessivar_core/cases.hpp"
#include "tessivar_core/error.hpp"
#include "tessivar_core/http/response.hpp"

namespace tessivar_clob::error {

// The error of every CLOB operation: the core error, or one of the failures only the
// CLOB knows. Python sees only the display text, whose words choose the exception
// class, so the texts are part of the interface.
class ClobError : public tessivar_core::Cases<ClobError> {
  public:
    using Api = tessivar_core::error::ApiError;
    struct Crypto {
        std::string message;
        friend bool operator==(const Crypto&, const Crypto&) = default;
    };
    // A failure of the wallet signer, with the signer's own description.
    struct Signing {
        std::string message;
        friend bool operator==(const Signing&, const Signing&) = default;
    };
    using InvalidTickSize = types::ParseTickSizeError;
    struct FakUnmatched {
        std::string message;  // the server's message as received
        friend bool operator==(const FakUnmatched&, const FakUnmatched&) = default;
    };
    struct FokUnfilled {
        std::string message;  // the server's message as received
        friend bool operator==(const FokUnfilled&, const FokUnfilled&) = default;
    };
    using BurstCapacityExceeded = burst_capacity::BurstCapacityExceeded;

    using Case = std::variant<Api, Crypto, Signing, InvalidTickSize, FakUnmatched, FokUnfilled,
                              BurstCapacityExceeded>;

    // A core error (or one of its cases) becomes `Api` unchanged; a limiter's refusal
    // becomes `BurstCapacityExceeded` unchanged.
    template <class C>
    requires std::is_constructible_v<Case, C&&> ClobError(C&& c) : case_(std::forward<C>(c)) {}

    // The error for a failed answer, given the core error made from its status and body:
    // a 400 whose message tells of a FAK order that matched nothing, or of a FOK order
    // that was killed, becomes `FakUnmatched` or `FokUnfilled` with the message as
    // received; every other error stays `Api` unchanged.
    static ClobError from_failed_answer(Api core);

    // The error for an answer whose status is not 2xx: reads its body (an unreadable
    // one counts as empty), builds the core error from status and body, and applies
    // `from_failed_answer`. Never fails.
    static boost::asio::awaitable<ClobError> from_response(tessivar_core::http::Response response);

    const Case& value() const { return case_; }

    // "Validation error: …", "Signer error: …", "FAK order killed unmatched: …", …
    std::string to_string() const;
    // The case name and its payload, e.g. `FakUnmatched { message: "…" }`.
    std::string debug_string() const;
    friend std::ostream& operator<<(std::ostream& out, const ClobError& error);

    friend bool operator==(const ClobError&, const ClobError&) = default;

  private:
    Case case_;
};

}  // namespace tessivar_clob::error

namespace tessivar_clob {
using error::ClobError;
}  // namespace tessivar_clob
