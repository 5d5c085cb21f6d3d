#pragma once
#include <optional>
#include <string_view>

#include "tessivar_core/json/enum.hpp"

namespace tessivar_data::types {

// The kind of an activity entry. Any text the exchange sends that names none of the
// twelve kinds reads as `Unknown`, which keeps nothing of it and is written "UNKNOWN".
enum class ActivityType {
    Trade,
    Split,
    Merge,
    Redeem,
    Reward,
    Conversion,
    Deposit,
    Withdrawal,
    Yield,
    MakerRebate,
    ReferralReward,
    TakerRebate,
    Unknown,
};

// The query value of a kind; `Unknown` has none and is left out of a filter.
std::optional<std::string_view> query_value(ActivityType kind);

}  // namespace tessivar_data::types

namespace tessivar_core::json {
template <>
inline constexpr auto enum_wire<tessivar_data::types::ActivityType> = [] {
    using K = tessivar_data::types::ActivityType;
    return wire_names<K>({{K::Trade, "TRADE"},
                          {K::Split, "SPLIT"},
                          {K::Merge, "MERGE"},
                          {K::Redeem, "REDEEM"},
                          {K::Reward, "REWARD"},
                          {K::Conversion, "CONVERSION"},
                          {K::Deposit, "DEPOSIT"},
                          {K::Withdrawal, "WITHDRAWAL"},
                          {K::Yield, "YIELD"},
                          {K::MakerRebate, "MAKER_REBATE"},
                          {K::ReferralReward, "REFERRAL_REWARD"},
                          {K::TakerRebate, "TAKER_REBATE"}},
                         K::Unknown, "UNKNOWN");
}();
}  // namespace tessivar_core::json
