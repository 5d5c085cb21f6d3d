/*
 * Gives each CLOB record type a Python record class. Each class is a constinit RecordClass that
 * pairs its Python name with a Field table from the anonymous namespace. Each to_record overload
 * encodes its record with tessivar_core::json::to_value and tags the value with that class. The
 * tables name the attributes a class exposes, in the order the matching properties in records.hpp
 * declare them. A Field's second string gives the key it reads when that key differs from the
 * attribute name.
 */
#include "types/clob/records.hpp"

#include "tessivar_core/json/read.hpp"

namespace tessivar_py::types::clob {

using frame::Field;
using frame::RecordClass;
using frame::RecordValue;

namespace {

// `accepting_orders` is written but has no attribute of its own.
constexpr Field clob_market_fields[] = {
    {"condition_id"},
    {"question_id"},
    {"tokens"},
    {"rewards"},
    {"minimum_order_size"},
    {"minimum_tick_size"},
    {"description"},
    {"category"},
    {"end_date_iso"},
    {"question"},
    {"active"},
    {"closed"},
    {"archived"},
    {"neg_risk"},
    {"neg_risk_market_id"},
    {"enable_order_book"},
};
constexpr Field clob_market_token_fields[] = {{"token_id"}, {"outcome"}, {"price"}, {"winner"}};
constexpr Field list_markets_response_fields[] = {{"data"}, {"next_cursor"}};
constexpr Field order_book_fields[] = {
    {"market"}, {"asset_id"},       {"bids"},      {"asks"},     {"timestamp"},
    {"hash"},   {"min_order_size"}, {"tick_size"}, {"neg_risk"}, {"last_trade_price"},
};
constexpr Field order_level_fields[] = {{"price"}, {"size"}};
// Shared by price_response and calculate_price_response below, so a change to this table changes
// both classes.
constexpr Field price_fields[] = {{"price"}};
constexpr Field midpoint_fields[] = {{"mid"}};
// The point's one-letter keys read under longer names.
constexpr Field price_history_point_fields[] = {{"timestamp", "t"}, {"price", "p"}};
constexpr Field prices_history_fields[] = {{"history"}};
constexpr Field neg_risk_fields[] = {{"neg_risk"}};
constexpr Field fee_rate_fields[] = {{"base_fee"}};
constexpr Field tick_size_fields[] = {{"minimum_tick_size"}};
constexpr Field spread_fields[] = {{"token_id"}, {"spread"}, {"bid"}, {"ask"}};
// `price` and `side` are written but have no attributes of their own.
constexpr Field last_trade_price_fields[] = {{"token_id"}, {"last_trade_price"}, {"timestamp"}};
constexpr Field server_time_fields[] = {{"time"}};

// Builds the value a Python object of `cls` reads: the record encoded once to JSON, stored next to
// a pointer to its class. The pointer stays valid because each class passed in here is a
// namespace-scope constinit object with static storage duration.
template <class T>
RecordValue written(RecordClass& cls, const T& record) {
    return RecordValue{&cls, tessivar_core::json::to_value(record)};
}

}  // namespace

// constinit forces constant initialization, so every class below is complete before any dynamic
// initializer runs. ClobMarket's table has no accepting_orders entry, so the encoded value still
// holds that member but no attribute reads it.
constinit RecordClass clob_market{"ClobMarket", clob_market_fields};
constinit RecordClass clob_market_token{"ClobMarketToken", clob_market_token_fields};
constinit RecordClass list_markets_response{"ListMarketsResponse", list_markets_response_fields};
constinit RecordClass order_book{"OrderBook", order_book_fields};
constinit RecordClass order_level{"OrderLevel", order_level_fields};
constinit RecordClass price_response{"PriceResponse", price_fields};
constinit RecordClass midpoint_response{"MidpointResponse", midpoint_fields};
constinit RecordClass price_history_point{"PriceHistoryPoint", price_history_point_fields};
constinit RecordClass prices_history_response{"PricesHistoryResponse", prices_history_fields};
constinit RecordClass neg_risk_response{"NegRiskResponse", neg_risk_fields};
constinit RecordClass fee_rate_response{"FeeRateResponse", fee_rate_fields};
constinit RecordClass tick_size_response{"TickSizeResponse", tick_size_fields};
constinit RecordClass spread_response{"SpreadResponse", spread_fields};
constinit RecordClass last_trade_price_response{"LastTradePriceResponse", last_trade_price_fields};
// Reuses price_fields, so a calculated price exposes only the single `price` attribute, just as
// PriceResponse does.
constinit RecordClass calculate_price_response{"CalculatePriceResponse", price_fields};
constinit RecordClass server_time_response{"ServerTimeResponse", server_time_fields};

// Each overload takes its record by value and hands it to `written`. The argument's type picks the
// overload and so fixes the Python class: an OrderBook record becomes a value tagged with
// order_book.
RecordValue to_record(markets::Market record) {
    return written(clob_market, record);
}
RecordValue to_record(markets::ListMarketsResponse record) {
    return written(list_markets_response, record);
}
RecordValue to_record(markets::OrderBook record) {
    return written(order_book, record);
}
RecordValue to_record(markets::PriceResponse record) {
    return written(price_response, record);
}
RecordValue to_record(markets::MidpointResponse record) {
    return written(midpoint_response, record);
}
RecordValue to_record(markets::PricesHistoryResponse record) {
    return written(prices_history_response, record);
}
RecordValue to_record(markets::NegRiskResponse record) {
    return written(neg_risk_response, record);
}
RecordValue to_record(markets::FeeRateResponse record) {
    return written(fee_rate_response, record);
}
RecordValue to_record(markets::TickSizeResponse record) {
    return written(tick_size_response, record);
}
RecordValue to_record(markets::SpreadResponse record) {
    return written(spread_response, record);
}
RecordValue to_record(markets::LastTradePriceResponse record) {
    return written(last_trade_price_response, record);
}
RecordValue to_record(markets::CalculatePriceResponse record) {
    return written(calculate_price_response, record);
}
// The one record taken from the health API rather than the markets API, so its type is named
// through its full namespace.
RecordValue to_record(tessivar_clob::api::health::ServerTimeResponse record) {
    return written(server_time_response, record);
}

}  // namespace tessivar_py::types::clob
