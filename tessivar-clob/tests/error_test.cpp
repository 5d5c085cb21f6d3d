/*
 * Checks how ClobError turns into text, and how failed API answers are sorted into FAK and FOK
 * rejections. Each error case has a display text from to_string and a debug form from
 * debug_string, and the debug form is also what << writes. from_failed_answer takes a core
 * ApiError and either keeps it or turns a 400 Validation message about a killed FAK or FOK order
 * into its own case, keeping the message text. Tier names are checked on their own because the
 * burst-capacity text prints them.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "tessivar_clob/error.hpp"

namespace {

using tessivar_clob::ClobError;
using tessivar_core::error::ApiError;
using Burst = ClobError::BurstCapacityExceeded;
namespace limit = tessivar_clob::burst_capacity;

// Each row builds one error case, with core ApiError values converted implicitly into ClobError.
// In the debug form, quotes and line breaks are escaped, while the display text keeps them raw.
// The FokUnfilled row shows this: a real newline in the text, the two-character escape in the
// debug form.
TEST(ClobErrorDisplay, EachCaseHasItsTextAndDebugForm) {
    struct Row {
        ClobError error;
        std::string text;
        std::string debug;
    };
    const Row rows[] = {
        {ApiError::Validation{"bad \"x\""}, "Validation error: bad \"x\"",
         R"(Api(Validation("bad \"x\"")))"},
        {ApiError::Api{503, "down"}, "API error: 503 - down",
         R"(Api(Api { status: 503, message: "down" }))"},
        {ApiError::Timeout{}, "Request timeout", "Api(Timeout)"},
        {ClobError::Crypto{"bad key"}, "Crypto error: bad key", R"(Crypto("bad key"))"},
        {ClobError::Signing{"signature error"}, "Signer error: signature error",
         R"(Signer("signature error"))"},
        {ClobError::InvalidTickSize{"0.5"},
         "invalid tick size: 0.5. Valid values are 0.1, 0.01, 0.001, or 0.0001",
         R"(InvalidTickSize(ParseTickSizeError("0.5")))"},
        {ClobError::FakUnmatched{"FAK order: no match"},
         "FAK order killed unmatched: FAK order: no match",
         R"(FakUnmatched { message: "FAK order: no match" })"},
        {ClobError::FokUnfilled{"line\nbreak"}, "FOK order killed unfilled: line\nbreak",
         R"(FokUnfilled { message: "line\nbreak" })"},
        {Burst{70, 60, limit::Tier::Standard, limit::TradingBucket::Order},
         "batch costs 70 tokens but the Order bucket at tier Standard holds at most 60; this can "
         "never succeed \u2014 split it into batches of 60 or fewer",
         "BurstCapacityExceeded(BurstCapacityExceeded { cost: 70, capacity: 60, tier: Standard, "
         "bucket: Order })"},
        {Burst{2000, 1800, limit::Tier::Elite, limit::TradingBucket::Cancel},
         "batch costs 2000 tokens but the Cancel bucket at tier Elite holds at most 1800; this "
         "can never succeed \u2014 split it into batches of 1800 or fewer",
         "BurstCapacityExceeded(BurstCapacityExceeded { cost: 2000, capacity: 1800, tier: Elite, "
         "bucket: Cancel })"},
    };
    // Streaming with << must give the debug form, not the display text, so each row is checked
    // three ways.
    for (const auto& row : rows) {
        EXPECT_EQ(row.error.to_string(), row.text);
        EXPECT_EQ(row.error.debug_string(), row.debug);
        std::ostringstream streamed;
        streamed << row.error;
        EXPECT_EQ(streamed.str(), row.debug);
    }
}

// With an empty message, only the fixed "Signer error: " prefix is left to search, and none of the
// listed spellings may occur in it.
TEST(ClobErrorDisplay, SignerWordLeadsToNoSpecialExceptionClass) {
    // Python picks the exception class by these substrings of the text.
    const std::string text = ClobError(ClobError::Signing{""}).to_string();
    for (const char* word : {"Authentication", "Rate limit", "429", "Validation", "timeout",
                             "Timeout", "Network", "connection"}) {
        EXPECT_EQ(text.find(word), std::string::npos) << word;
    }
}

TEST(ClobErrorDisplay, TiersAreWrittenByName) {
    const char* names[] = {"Standard", "Copper",   "Bronze",  "Silver",
                           "Gold",     "Platinum", "Diamond", "Elite"};
    // The cast from 0 to 7 relies on the enumerators starting at zero and following the order of
    // names.
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(limit::to_string(static_cast<limit::Tier>(i)), names[i]);
    }
}

// By these rows, a 400 answer becomes FakUnmatched when its message holds "fak order" with "no
// match" or "no orders found", ignoring ASCII case. It becomes FokUnfilled when it holds "fok
// order" with "fully filled" or "killed". Every other message and every other status stays as it
// was.
TEST(ClobErrorFromFailedAnswer, RecognisesFakAndFokRejections) {
    struct Row {
        ApiError core;
        ClobError expected;
    };
    const Row rows[] = {
        {ApiError::Validation{"FAK order: no match"},
         ClobError::FakUnmatched{"FAK order: no match"}},
        {ApiError::Validation{"fak order had No Orders Found"},
         ClobError::FakUnmatched{"fak order had No Orders Found"}},
        {ApiError::Validation{"THE FAK ORDER FOUND NO MATCH"},
         ClobError::FakUnmatched{"THE FAK ORDER FOUND NO MATCH"}},
        {ApiError::Validation{"FOK order couldn't be fully filled"},
         ClobError::FokUnfilled{"FOK order couldn't be fully filled"}},
        // "killed" is enough without "fully filled".
        {ApiError::Validation{"fok order Killed"}, ClobError::FokUnfilled{"fok order Killed"}},
        // A FAK phrase without its second part falls through to the FOK test.
        {ApiError::Validation{"fak order; fok order killed"},
         ClobError::FokUnfilled{"fak order; fok order killed"}},
        {ApiError::Validation{"fak order rejected"}, ApiError::Validation{"fak order rejected"}},
        {ApiError::Validation{"fok order pending"}, ApiError::Validation{"fok order pending"}},
        {ApiError::Validation{"no match"}, ApiError::Validation{"no match"}},
        {ApiError::Validation{""}, ApiError::Validation{""}},
        // The Kelvin sign folds to "k" only under Unicode rules; ASCII folding keeps it.
        {ApiError::Validation{"FA\u212A order: no match"},
         ApiError::Validation{"FA\u212A order: no match"}},
        // Only a 400 (Validation) is examined.
        {ApiError::Authentication{"FAK order: no match"},
         ApiError::Authentication{"FAK order: no match"}},
        {ApiError::RateLimit{"FOK order killed"}, ApiError::RateLimit{"FOK order killed"}},
        {ApiError::Timeout{}, ApiError::Timeout{}},
        {ApiError::Api{500, "FAK order: no match"}, ApiError::Api{500, "FAK order: no match"}},
    };
    for (const auto& row : rows) {
        // The core error's debug form names the row that failed.
        EXPECT_EQ(ClobError::from_failed_answer(row.core), row.expected) << row.core.debug_string();
    }
}

TEST(ClobErrorFromFailedAnswer, KeepsTheServerMessageInItsText) {
    const auto error = ClobError::from_failed_answer(ApiError::Validation{"FAK Order: NO MATCH"});
    // The server message follows the fixed prefix untouched, mixed case included.
    EXPECT_EQ(error.to_string(), "FAK order killed unmatched: FAK Order: NO MATCH");
}

}  // namespace
