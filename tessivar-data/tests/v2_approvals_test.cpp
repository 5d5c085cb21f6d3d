/*
 * Checks the v2 wallet-approval records. First, a table pins how each amount string lands in one
 * of the three Allowance cases. Then the `run` cases from the support header feed JSON built from
 * member lists into the codec. Each case is compared with the text written back or the reader's
 * message. Both the object form and the positional array form are read; the array follows the
 * members' alphabetical key order.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "tessivar_data/types/allowance.hpp"
#include "tessivar_data/v2/types/wallet.hpp"
#include "v2_record_support.hpp"

namespace {

using tessivar_data::types::Allowance;
using tessivar_data::v2::types::wallet::ApprovalContract;
using tessivar_data::v2::types::wallet::Approvals;
using namespace v2_test;

TEST(V2ApprovalAmount, MaxDecimalOrTextAsReceived) {
    struct Row {
        std::string_view json;
        std::string_view written;
        // `held` is the variant index that the read amount ends up in.
        int held;  // 0 max, 1 decimal, 2 text, -1 none
    };
    const Row rows[] = {
        {"null", "null", -1},
        {R"( "max")", R"("max")", 0},
        {R"("MAX")", R"("MAX")", 2},
        {R"("Max")", R"("Max")", 2},
        {R"(" max")", R"(" max")", 2},
        {R"("m\u0061x")", R"("max")", 0},
        {R"("1000000")", R"("1000000")", 1},
        {R"("12.5")", R"("12.5")", 1},
        {R"("1.50")", R"("1.50")", 1},
        {R"("0.000001")", R"("0.000001")", 1},
        {R"("1_000")", R"("1000")", 1},
        {R"("+7")", R"("7")", 1},
        {R"(".5")", R"("0.5")", 1},
        {R"("-3.25")", R"("-3.25")", 1},
        {R"("-0.00")", R"("0.00")", 1},
        {R"("79228162514264337593543950335")", R"("79228162514264337593543950335")", 1},
        {R"("79228162514264337593543950336")", R"("79228162514264337593543950336")", 2},
        {R"("115792089237316195423570985008687907853269984665640564039457584007913129639935")",
         R"("115792089237316195423570985008687907853269984665640564039457584007913129639935")", 2},
        {R"("1e6")", R"("1e6")", 2},
        {R"(" 5")", R"(" 5")", 2},
        {R"("")", R"("")", 2},
        {R"("unlimited")", R"("unlimited")", 2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(std::string(row.json));
        // Reading must succeed for every row, because null and any string are both valid here.
        auto read = tessivar_core::json::from_str<std::optional<Allowance>>(row.json);
        ASSERT_TRUE(read) << read.error().to_string();
        EXPECT_EQ(tessivar_core::json::to_string(tessivar_core::json::to_value(*read)),
                  row.written);
        // A null row has no allowance, so -1 stands for "no value" next to the variant index.
        EXPECT_EQ(read->has_value() ? static_cast<int>((*read)->value().index()) : -1, row.held);
    }
}

// A leading 'n' makes the reader expect null, so "nope" fails as a bad identifier rather than as a
// wrong type.
TEST(V2ApprovalAmount, OnlyAStringOrNull) {
    using Maybe = std::optional<Allowance>;
    run({
        {"number", &message<Maybe>, "1000000",
         "invalid type: integer `1000000`, expected a string"},
        {"boolean", &message<Maybe>, "true", "invalid type: boolean `true`, expected a string"},
        {"array", &message<Maybe>, R"(["max"])", "invalid type: sequence, expected a string"},
        {"word beginning with n", &message<Maybe>, "nope", "expected ident"},
    });
}

// Seven members in alphabetical key order. That order is also the element order for the array form
// that `array(kContract)` builds.
const Members kContract = {
    {"amount", R"("max")"},       {"approved", "true"},       {"feature", R"("trading")"},
    {"id", R"("usdc-exchange")"}, {"spender", R"("0x4bfb")"}, {"standard", R"("ERC20")"},
    {"token", R"("0x2791")"},
};
// The entry as written back without an amount; `kContract` itself keeps its "max".
const std::string kContractWritten =
    R"({"amount":null,"approved":true,"feature":"trading","id":"usdc-exchange",)"
    R"("spender":"0x4bfb","standard":"ERC20","token":"0x2791"})";
// `kContract` itself, written back with its "max" amount intact.
const std::string kContractMaxWritten =
    R"({"amount":"max","approved":true,"feature":"trading","id":"usdc-exchange",)"
    R"("spender":"0x4bfb","standard":"ERC20","token":"0x2791"})";

// The second entry replaces both the amount and the approved flag, so the two written entries
// differ.
const Members kApprovals = {
    {"address", R"("0xabc")"},
    {"chain_id", "137"},
    {"checked_at", R"("2025-06-01T00:00:00Z")"},
    {"contracts", "[" + object(kContract) + "," +
                      object(with(with(kContract, "amount", R"("250.75")"), "approved", "false")) +
                      "]"},
};
// Members are written in key order; `chain_id` comes out as a bare number.
const std::string kApprovalsWritten =
    R"({"address":"0xabc","chain_id":137,"checked_at":"2025-06-01T00:00:00Z","contracts":[)" +
    kContractMaxWritten +
    R"(,{"amount":"250.75","approved":false,"feature":"trading","id":"usdc-exchange",)"
    R"("spender":"0x4bfb","standard":"ERC20","token":"0x2791"}]})";

TEST(V2Approvals, EntriesAndTheirAmounts) {
    const auto with_amount = [](std::string amount) {
        return object(with(kContract, "amount", std::move(amount)));
    };
    // `kContractWritten` holds exactly one "null", the amount, so `find` lands on it.
    const auto written_amount = [](std::string_view amount) {
        std::string out = kContractWritten;
        out.replace(out.find("null"), 4, amount);
        return out;
    };
    // "answer array of 4" reads the positional form of the whole answer. "entry array of 6" must
    // name the expected 7. `chain_id` accepts only integers within i32, so one past its maximum
    // and a whole-valued float are both refused. One bad entry fails the whole answer, and a key
    // given twice is refused.
    run({
        {"answer", &message<Approvals>, object(kApprovals), kApprovalsWritten},
        {"answer array of 4", &message<Approvals>, array(kApprovals), kApprovalsWritten},
        {"no entries", &message<Approvals>, object(with(kApprovals, "contracts", "[]")),
         R"({"address":"0xabc","chain_id":137,"checked_at":"2025-06-01T00:00:00Z",)"
         R"("contracts":[]})"},
        {"amount absent", &message<ApprovalContract>, object(without(kContract, "amount")),
         kContractWritten},
        {"amount null", &message<ApprovalContract>, with_amount("null"), kContractWritten},
        {"amount MAX", &message<ApprovalContract>, with_amount(R"("MAX")"),
         written_amount(R"("MAX")")},
        {"amount a word", &message<ApprovalContract>, with_amount(R"("lots")"),
         written_amount(R"("lots")")},
        {"entry array of 7", &message<ApprovalContract>, array(with(kContract, "amount", "null")),
         kContractWritten},
        {"amount a number", &message<ApprovalContract>, with_amount("1000000"),
         "invalid type: integer `1000000`, expected a string"},
        {"spender missing", &message<ApprovalContract>, object(without(kContract, "spender")),
         "missing field `spender`"},
        {"approved as text", &message<ApprovalContract>,
         object(with(kContract, "approved", R"("true")")),
         "invalid type: string \"true\", expected a boolean"},
        {"entry array of 6", &message<ApprovalContract>, array(first(kContract, 6)),
         "invalid length 6, expected struct ApprovalContract with 7 elements"},
        {"chain id above i32", &message<Approvals>,
         object(with(kApprovals, "chain_id", "2147483648")),
         "invalid value: integer `2147483648`, expected i32"},
        {"chain id whole float", &message<Approvals>, object(with(kApprovals, "chain_id", "137.0")),
         "invalid type: floating point `137.0`, expected i32"},
        {"contracts null", &message<Approvals>, object(with(kApprovals, "contracts", "null")),
         "invalid type: null, expected a sequence"},
        {"bad entry fails the answer", &message<Approvals>,
         object(with(kApprovals, "contracts", "[" + with_amount("1") + "]")),
         "invalid type: integer `1`, expected a string"},
        {"address twice", &message<Approvals>, object(also(kApprovals, "address", R"("0xabc")")),
         "duplicate field `address`"},
    });
}

}  // namespace
