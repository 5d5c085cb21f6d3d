#pragma once
#include "frame/record.hpp"
#include "tessivar_clob/api/health/server_time.hpp"
#include "tessivar_clob/api/markets.hpp"

// The CLOB record classes. Each object holds its decoded record written back whole (an
// absent member as null), so every object of a class has the same keys.
namespace tessivar_py::types::clob {

extern frame::RecordClass clob_market;
extern frame::RecordClass clob_market_token;
extern frame::RecordClass list_markets_response;
extern frame::RecordClass order_book;
extern frame::RecordClass order_level;
extern frame::RecordClass price_response;
extern frame::RecordClass midpoint_response;
extern frame::RecordClass price_history_point;
extern frame::RecordClass prices_history_response;
extern frame::RecordClass neg_risk_response;
extern frame::RecordClass fee_rate_response;
extern frame::RecordClass tick_size_response;
extern frame::RecordClass spread_response;
extern frame::RecordClass last_trade_price_response;
extern frame::RecordClass calculate_price_response;
extern frame::RecordClass server_time_response;

// A decoded record on its way to its Python class; runs without the interpreter lock.
// (Order levels, price points and market tokens reach Python as dicts inside their
// parent, so their classes are never made.)
namespace markets = tessivar_clob::api::markets;
frame::RecordValue to_record(markets::Market record);
frame::RecordValue to_record(markets::ListMarketsResponse record);
frame::RecordValue to_record(markets::OrderBook record);
frame::RecordValue to_record(markets::PriceResponse record);
frame::RecordValue to_record(markets::MidpointResponse record);
frame::RecordValue to_record(markets::PricesHistoryResponse record);
frame::RecordValue to_record(markets::NegRiskResponse record);
frame::RecordValue to_record(markets::FeeRateResponse record);
frame::RecordValue to_record(markets::TickSizeResponse record);
frame::RecordValue to_record(markets::SpreadResponse record);
frame::RecordValue to_record(markets::LastTradePriceResponse record);
frame::RecordValue to_record(markets::CalculatePriceResponse record);
frame::RecordValue to_record(tessivar_clob::api::health::ServerTimeResponse record);

}  // namespace tessivar_py::types::clob
