/*
 * Turns the option texts of the Data API methods into their query enumerations. Most parsers go
 * through parse_param, which hands an enumeration's own wire texts to frame::parse_choice, so the
 * accepted names and their order come from param_texts. Activity kinds use a table of their own,
 * since a filter accepts only some kinds. The trade side reuses the order side's parser, and a
 * list of activity kinds is parsed item by item.
 */
#include "clients/data/options.hpp"

#include <utility>

#include "clients/clob/order_side.hpp"
#include "frame/choice.hpp"

namespace tessivar_py::clients::data {
namespace {

using tessivar_data::api::leaderboard::LeaderboardOrderBy;

// The whole parameter enumeration: its wire texts are the accepted names, in order.
template <types::ParamEnum E>
frame::Outcome<E> parse_param(std::string_view text) {
    // The plain list of wire texts is passed in, so these texts and their order are exactly the
    // accepted names shown in the refusal message.
    auto chosen = frame::parse_choice(text, types::param_texts<E>);
    // The outcome types differ, so the refusal is moved into a new unexpected rather than returned
    // as it is.
    if (!chosen) return std::unexpected(std::move(chosen.error()));
    // The choice is converted to E with static_cast, so the order of param_texts<E> has to match
    // E's values.
    return static_cast<E>(*chosen);
}

}  // namespace

frame::Outcome<types::LeaderboardPeriod> parse_time_period(std::string_view text) {
    return parse_param<types::LeaderboardPeriod>(text);
}

frame::Outcome<types::ActivityType> parse_activity_type(std::string_view text) {
    using K = types::ActivityType;
    // Each entry pairs a name with its kind, so parse_choice gives the kind itself and no cast is
    // needed; the table's order is the order of the message's list.
    static constexpr frame::Choice<K> kinds[] = {
        {"TRADE", K::Trade},
        {"SPLIT", K::Split},
        {"MERGE", K::Merge},
        {"REDEEM", K::Redeem},
        {"REWARD", K::Reward},
        {"CONVERSION", K::Conversion},
        {"MAKER_REBATE", K::MakerRebate},
        {"REFERRAL_REWARD", K::ReferralReward},
        {"TAKER_REBATE", K::TakerRebate},
    };
    return frame::parse_choice(text, kinds);
}

frame::Outcome<types::SortDirection> parse_sort_direction(std::string_view text) {
    return parse_param<types::SortDirection>(text);
}

frame::Outcome<types::UserActivitySortBy> parse_activity_sort_by(std::string_view text) {
    return parse_param<types::UserActivitySortBy>(text);
}

frame::Outcome<types::OpenPositionSortBy> parse_position_sort_by(std::string_view text) {
    return parse_param<types::OpenPositionSortBy>(text);
}

frame::Outcome<types::TradeFilterType> parse_trade_filter_type(std::string_view text) {
    return parse_param<types::TradeFilterType>(text);
}

frame::Outcome<types::LeaderboardCategory> parse_leaderboard_category(std::string_view text) {
    return parse_param<types::LeaderboardCategory>(text);
}

frame::Outcome<LeaderboardOrderBy> parse_leaderboard_order_by(std::string_view text) {
    return parse_param<LeaderboardOrderBy>(text);
}

frame::Outcome<types::ClosedPositionSortBy> parse_closed_position_sort_by(std::string_view text) {
    return parse_param<types::ClosedPositionSortBy>(text);
}

frame::Outcome<types::TradeSide> parse_trade_side(std::string_view text) {
    auto side = clob::parse_order_side(text);
    if (!side) return std::unexpected(std::move(side.error()));
    // Buy maps to Buy, and any other order side maps to Sell.
    return *side == tessivar_clob::types::OrderSide::Buy ? types::TradeSide::Buy
                                                         : types::TradeSide::Sell;
}

frame::Outcome<std::vector<types::ActivityType>> parse_activity_types(
    std::vector<std::string> texts) {
    std::vector<types::ActivityType> kinds;
    // The texts are taken by value, and room for one kind per text is reserved up front.
    kinds.reserve(texts.size());
    for (const std::string& text : texts) {
        auto kind = parse_activity_type(text);
        // The first refused text ends the loop, and the kinds parsed before it are dropped; an
        // empty list gives an empty vector.
        if (!kind) return std::unexpected(std::move(kind.error()));
        kinds.push_back(*kind);
    }
    return kinds;
}

}  // namespace tessivar_py::clients::data
