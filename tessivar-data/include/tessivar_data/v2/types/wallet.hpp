/*
 * Declares the records that a wallet's Data API v2 answers decode into: positions, combo positions
 * with their legs, profit-and-loss series, profile stats, volume, portfolio value and approvals. A
 * record_fields specialization in tessivar_core::json binds each record to its keys by naming the
 * record and pairing each key text with the member pointer it fills. Records nest: a combo
 * position holds legs, each leg holds a market, each market holds its event, and a stats card
 * holds a profit-and-loss point. Members and field lists run in the same ascending key order, and
 * a new member needs an entry in both.
 */
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tessivar_core/json/record.hpp"
#include "tessivar_data/types/allowance.hpp"
#include "tessivar_data/v2/types/common.hpp"

// The records of a wallet's Data API v2 answers. Texts are carried as the exchange sends
// them: dates, ids, statuses and addresses are neither parsed nor checked.
namespace tessivar_data::v2::types::wallet {

// One wallet's position in one outcome of one market.
struct Position {
    // No member of Position is optional, so each always holds a value, starting at false, zero or
    // empty text until decoding fills it.
    bool archived = false;
    double avg_price = 0;
    std::string condition_id;
    double current_price = 0;
    double current_size = 0;
    double current_value = 0;
    std::string end_date;
    double entry_cost_usdc = 0;
    double entry_fees_usdc = 0;
    std::string event_id;
    std::string event_slug;
    std::string icon;
    // Held as a number, while end_date above stays the exchange's text, so the two times of a
    // position come in different forms.
    std::int64_t last_event_at = 0;
    bool mergeable = false;
    std::string name;
    bool negative_risk = false;
    std::string opposite_outcome;
    std::string opposite_token_id;
    std::string outcome;
    // Uses the shared common::OutcomeIndex type, while the index inside a combo leg is a plain
    // 32-bit integer.
    common::OutcomeIndex outcome_index = 0;
    double percent_pnl = 0;
    double percent_realized_pnl = 0;
    std::string profile_image;
    std::string proxy_wallet;
    double realized_pnl = 0;
    bool redeemable = false;
    std::string slug;
    // Typed with the shared common status, unlike ComboPosition::status, which is plain text.
    common::PositionStatus status;
    std::string title;
    std::string token_id;
    double total_cost_usdc = 0;
    double total_pnl = 0;
    double total_size = 0;
    double unrealized_pnl = 0;
    bool verified = false;
};

// The event a combo leg's market belongs to.
struct ComboLegEvent {
    std::string event_id;
    std::string event_image;
    std::string event_slug;
    std::string event_title;
};

// The market of one combo leg.
struct ComboLegMarket {
    std::string category;
    std::string end_date;
    // A nested record: the event key is read and written through the ComboLegEvent field list, not
    // as flat keys of the market.
    ComboLegEvent event;
    std::optional<std::string> group_item_title;
    std::string icon_url;
    std::string image_url;
    std::optional<double> line;
    std::string market_id;
    std::string outcome;
    // An optional list, so an absent list and an empty one stay apart; tags below is a plain
    // vector and has no absent state.
    std::optional<std::vector<std::string>> outcomes;
    // question, group_item_title and sports_market_type may be absent, while title and slug are
    // always held, empty at worst.
    std::optional<std::string> question;
    std::string slug;
    std::optional<std::string> sports_market_type;
    std::string subcategory;
    std::vector<std::string> tags;
    std::string title;
};

// One leg of a combo: an outcome of one market. Combo activity rows carry the same legs.
struct ComboLeg {
    std::string leg_condition_id;
    double leg_current_price = 0;
    // Fixed 32-bit integers, unlike outcome_index in Position and ComboPosition, which uses
    // common::OutcomeIndex.
    std::int32_t leg_index = 0;
    std::int32_t leg_outcome_index = 0;
    std::string leg_outcome_label;
    std::string leg_position_id;
    // Optional, while leg_status beside it is always held.
    std::optional<std::string> leg_resolved_at;
    std::string leg_status;
    // A nested ComboLegMarket, which in turn holds a ComboLegEvent, so one leg decodes three
    // levels deep.
    ComboLegMarket market;
};

// One position built from several legs. Its status is free text, not an enumeration.
struct ComboPosition {
    std::string combo_condition_id;
    std::string combo_position_id;
    // Sizes, prices and USDC amounts are doubles, so sums of them carry binary floating-point
    // rounding.
    double current_size = 0;
    double entry_avg_price_usdc = 0;
    double entry_cost_usdc = 0;
    double entry_fees_usdc = 0;
    std::string first_entry_at;
    // An optional integer beside the always-present text first_entry_at, whereas updated_at_micros
    // is never absent.
    std::optional<std::int64_t> first_entry_at_micros;
    double gross_entry_cost_usdc = 0;
    // The legs are kept as sent; legs_total, legs_resolved and legs_pending are separate figures
    // from the answer and are not counted from this vector.
    std::vector<ComboLeg> legs;
    std::int32_t legs_pending = 0;
    std::int32_t legs_resolved = 0;
    std::int32_t legs_total = 0;
    common::OutcomeIndex outcome_index = 0;
    std::string outcome_label;
    std::string proxy_wallet;
    double realized_payout_usdc = 0;
    bool redeemable = false;
    std::optional<std::string> resolved_at;
    std::string status;
    std::string updated_at;
    std::int64_t updated_at_micros = 0;
};

// One point of a wallet's profit-and-loss series; also a wallet's all-time figure.
struct UserPnlPoint {
    // Optional figures may be missing from a point; the four realized figures, source_block,
    // timestamp, trade_count and both volumes are always held and start at 0.
    std::optional<double> cashflow_net;
    std::optional<double> deposits;
    std::optional<double> economic_pnl;
    std::optional<double> fees;
    std::optional<double> fees_paid;
    std::optional<double> fees_refunded;
    std::optional<double> maker_rebate;
    std::optional<double> position_pnl;
    double realized_combo_pnl = 0;
    double realized_lp_pnl = 0;
    double realized_market_pnl = 0;
    double realized_pnl = 0;
    std::optional<double> referral_income;
    std::optional<double> reward_income;
    std::optional<double> settled_pnl;
    std::int64_t source_block = 0;
    std::optional<double> sponsored_income;
    std::optional<double> taker_rebate;
    std::int64_t timestamp = 0;
    // Unsigned 64-bit, so the count cannot hold a negative value.
    std::uint64_t trade_count = 0;
    std::optional<double> trade_pnl;
    std::optional<double> unrealized_pnl;
    double volume = 0;
    double volume_usdc = 0;
    std::optional<double> wallet_income;
    std::optional<double> withdrawals;
    std::optional<double> yield_income;
};

// A wallet's cumulative profit-and-loss series. Interval and fidelity are the server's
// echo, never compared with what was asked.
struct UserPnlSeries {
    // All four texts stay strings; nothing here turns fidelity or interval into a duration.
    std::string fidelity;
    std::string interval;
    std::vector<UserPnlPoint> points;
    std::string proxy_wallet;
    std::string source_fidelity;
};

// A wallet's profile card.
struct UserStats {
    // The same record as one point of a series, held in an optional so that a card can come
    // without an all-time figure.
    std::optional<UserPnlPoint> all_time_pnl;
    double biggest_win = 0;
    // An optional number, unlike the text dates of Position and ComboPosition.
    std::optional<std::int64_t> join_date;
    std::string proxy_wallet;
    // trades and views are unsigned 64-bit counts, starting at 0.
    std::uint64_t trades = 0;
    std::uint64_t views = 0;
};

// A wallet's traded volume over a window of whole days.
struct UserVolume {
    // The same three members, with the same types, as trade_count, volume and volume_usdc in
    // UserPnlPoint.
    std::uint64_t trade_count = 0;
    double volume = 0;
    double volume_usdc = 0;
};

// A wallet's portfolio value in USDC.
struct PortfolioValue {
    std::string proxy_wallet;
    double value = 0;
};

// One token or operator approval of a wallet.
struct ApprovalContract {
    // Uses the Allowance type from the non-v2 types header, held in an optional so that an
    // approval can carry no amount.
    std::optional<tessivar_data::types::Allowance> amount;
    bool approved = false;
    std::string feature;
    std::string id;
    std::string spender;
    std::string standard;
    std::string token;
};

// A wallet's approvals as read on one chain at one time.
struct Approvals {
    std::string address;
    // A 32-bit integer here, while IngestionFreshness::chain_id is 64-bit.
    std::int32_t chain_id = 0;
    std::string checked_at;
    std::vector<ApprovalContract> contracts;
};

}  // namespace tessivar_data::v2::types::wallet

namespace tessivar_core::json {
// clang-format off
template <>
inline constexpr auto record_fields<tessivar_data::v2::types::wallet::Position> = [] {
    using R = tessivar_data::v2::types::wallet::Position;
    // The first argument names the record, and each field pairs a key with a member; changing a
    // key text changes what is read and written, while changing only the member name needs just
    // its pointer updated.
    return fields("Position",
        field("archived", &R::archived),
        field("avg_price", &R::avg_price),
        field("condition_id", &R::condition_id),
        field("current_price", &R::current_price),
        field("current_size", &R::current_size),
        field("current_value", &R::current_value),
        field("end_date", &R::end_date),
        field("entry_cost_usdc", &R::entry_cost_usdc),
        field("entry_fees_usdc", &R::entry_fees_usdc),
        field("event_id", &R::event_id),
        field("event_slug", &R::event_slug),
        field("icon", &R::icon),
        field("last_event_at", &R::last_event_at),
        field("mergeable", &R::mergeable),
        field("name", &R::name),
        field("negative_risk", &R::negative_risk),
        field("opposite_outcome", &R::opposite_outcome),
        field("opposite_token_id", &R::opposite_token_id),
        field("outcome", &R::outcome),
        field("outcome_index", &R::outcome_index),
        field("percent_pnl", &R::percent_pnl),
        field("percent_realized_pnl", &R::percent_realized_pnl),
        field("profile_image", &R::profile_image),
        field("proxy_wallet", &R::proxy_wallet),
        field("realized_pnl", &R::realized_pnl),
        field("redeemable", &R::redeemable),
        field("slug", &R::slug),
        field("status", &R::status),
        field("title", &R::title),
        field("token_id", &R::token_id),
        field("total_cost_usdc", &R::total_cost_usdc),
        field("total_pnl", &R::total_pnl),
        field("total_size", &R::total_size),
        field("unrealized_pnl", &R::unrealized_pnl),
        field("verified", &R::verified));
}();

// Each specialization of the record_fields variable template is an immediately invoked constexpr
// lambda, so every key list is a constant built at compile time.
template <>
inline constexpr auto record_fields<tessivar_data::v2::types::wallet::ComboLegEvent> = [] {
    using R = tessivar_data::v2::types::wallet::ComboLegEvent;
    return fields("ComboLegEvent",
        field("event_id", &R::event_id),
        field("event_image", &R::event_image),
        field("event_slug", &R::event_slug),
        field("event_title", &R::event_title));
}();

template <>
inline constexpr auto record_fields<tessivar_data::v2::types::wallet::ComboLegMarket> = [] {
    using R = tessivar_data::v2::types::wallet::ComboLegMarket;
    // The event key maps to a whole ComboLegEvent, whose own field list above handles its four
    // keys.
    return fields("ComboLegMarket",
        field("category", &R::category),
        field("end_date", &R::end_date),
        field("event", &R::event),
        field("group_item_title", &R::group_item_title),
        field("icon_url", &R::icon_url),
        field("image_url", &R::image_url),
        field("line", &R::line),
        field("market_id", &R::market_id),
        field("outcome", &R::outcome),
        field("outcomes", &R::outcomes),
        field("question", &R::question),
        field("slug", &R::slug),
        field("sports_market_type", &R::sports_market_type),
        field("subcategory", &R::subcategory),
        field("tags", &R::tags),
        field("title", &R::title));
}();

template <>
inline constexpr auto record_fields<tessivar_data::v2::types::wallet::ComboLeg> = [] {
    using R = tessivar_data::v2::types::wallet::ComboLeg;
    return fields("ComboLeg",
        field("leg_condition_id", &R::leg_condition_id),
        field("leg_current_price", &R::leg_current_price),
        field("leg_index", &R::leg_index),
        field("leg_outcome_index", &R::leg_outcome_index),
        field("leg_outcome_label", &R::leg_outcome_label),
        field("leg_position_id", &R::leg_position_id),
        field("leg_resolved_at", &R::leg_resolved_at),
        field("leg_status", &R::leg_status),
        field("market", &R::market));
}();

template <>
inline constexpr auto record_fields<tessivar_data::v2::types::wallet::ComboPosition> = [] {
    using R = tessivar_data::v2::types::wallet::ComboPosition;
    // legs maps to a vector of ComboLeg, so each element goes through the ComboLeg list and,
    // through it, the market and event lists.
    return fields("ComboPosition",
        field("combo_condition_id", &R::combo_condition_id),
        field("combo_position_id", &R::combo_position_id),
        field("current_size", &R::current_size),
        field("entry_avg_price_usdc", &R::entry_avg_price_usdc),
        field("entry_cost_usdc", &R::entry_cost_usdc),
        field("entry_fees_usdc", &R::entry_fees_usdc),
        field("first_entry_at", &R::first_entry_at),
        field("first_entry_at_micros", &R::first_entry_at_micros),
        field("gross_entry_cost_usdc", &R::gross_entry_cost_usdc),
        field("legs", &R::legs),
        field("legs_pending", &R::legs_pending),
        field("legs_resolved", &R::legs_resolved),
        field("legs_total", &R::legs_total),
        field("outcome_index", &R::outcome_index),
        field("outcome_label", &R::outcome_label),
        field("proxy_wallet", &R::proxy_wallet),
        field("realized_payout_usdc", &R::realized_payout_usdc),
        field("redeemable", &R::redeemable),
        field("resolved_at", &R::resolved_at),
        field("status", &R::status),
        field("updated_at", &R::updated_at),
        field("updated_at_micros", &R::updated_at_micros));
}();

template <>
inline constexpr auto record_fields<tessivar_data::v2::types::wallet::UserPnlPoint> = [] {
    using R = tessivar_data::v2::types::wallet::UserPnlPoint;
    // Optional and plain members share one list; the list itself marks nothing, and only the
    // member types tell which keys may be absent.
    return fields("UserPnlPoint",
        field("cashflow_net", &R::cashflow_net),
        field("deposits", &R::deposits),
        field("economic_pnl", &R::economic_pnl),
        field("fees", &R::fees),
        field("fees_paid", &R::fees_paid),
        field("fees_refunded", &R::fees_refunded),
        field("maker_rebate", &R::maker_rebate),
        field("position_pnl", &R::position_pnl),
        field("realized_combo_pnl", &R::realized_combo_pnl),
        field("realized_lp_pnl", &R::realized_lp_pnl),
        field("realized_market_pnl", &R::realized_market_pnl),
        field("realized_pnl", &R::realized_pnl),
        field("referral_income", &R::referral_income),
        field("reward_income", &R::reward_income),
        field("settled_pnl", &R::settled_pnl),
        field("source_block", &R::source_block),
        field("sponsored_income", &R::sponsored_income),
        field("taker_rebate", &R::taker_rebate),
        field("timestamp", &R::timestamp),
        field("trade_count", &R::trade_count),
        field("trade_pnl", &R::trade_pnl),
        field("unrealized_pnl", &R::unrealized_pnl),
        field("volume", &R::volume),
        field("volume_usdc", &R::volume_usdc),
        field("wallet_income", &R::wallet_income),
        field("withdrawals", &R::withdrawals),
        field("yield_income", &R::yield_income));
}();

template <>
inline constexpr auto record_fields<tessivar_data::v2::types::wallet::UserPnlSeries> = [] {
    using R = tessivar_data::v2::types::wallet::UserPnlSeries;
    // points maps to a vector of UserPnlPoint, so each element is handled by that record's list.
    return fields("UserPnlSeries",
        field("fidelity", &R::fidelity),
        field("interval", &R::interval),
        field("points", &R::points),
        field("proxy_wallet", &R::proxy_wallet),
        field("source_fidelity", &R::source_fidelity));
}();

template <>
inline constexpr auto record_fields<tessivar_data::v2::types::wallet::UserStats> = [] {
    using R = tessivar_data::v2::types::wallet::UserStats;
    // all_time_pnl reuses the UserPnlPoint list inside an optional.
    return fields("UserStats",
        field("all_time_pnl", &R::all_time_pnl),
        field("biggest_win", &R::biggest_win),
        field("join_date", &R::join_date),
        field("proxy_wallet", &R::proxy_wallet),
        field("trades", &R::trades),
        field("views", &R::views));
}();

template <>
inline constexpr auto record_fields<tessivar_data::v2::types::wallet::UserVolume> = [] {
    using R = tessivar_data::v2::types::wallet::UserVolume;
    return fields("UserVolume",
        field("trade_count", &R::trade_count),
        field("volume", &R::volume),
        field("volume_usdc", &R::volume_usdc));
}();

template <>
inline constexpr auto record_fields<tessivar_data::v2::types::wallet::PortfolioValue> = [] {
    using R = tessivar_data::v2::types::wallet::PortfolioValue;
    return fields("PortfolioValue",
        field("proxy_wallet", &R::proxy_wallet),
        field("value", &R::value));
}();

template <>
inline constexpr auto record_fields<tessivar_data::v2::types::wallet::ApprovalContract> = [] {
    using R = tessivar_data::v2::types::wallet::ApprovalContract;
    return fields("ApprovalContract",
        field("amount", &R::amount),
        field("approved", &R::approved),
        field("feature", &R::feature),
        field("id", &R::id),
        field("spender", &R::spender),
        field("standard", &R::standard),
        field("token", &R::token));
}();

template <>
inline constexpr auto record_fields<tessivar_data::v2::types::wallet::Approvals> = [] {
    using R = tessivar_data::v2::types::wallet::Approvals;
    // contracts maps to a vector of ApprovalContract, whose list is given just above.
    return fields("Approvals",
        field("address", &R::address),
        field("chain_id", &R::chain_id),
        field("checked_at", &R::checked_at),
        field("contracts", &R::contracts));
}();
// clang-format on
}  // namespace tessivar_core::json
