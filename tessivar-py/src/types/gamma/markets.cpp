// Market and MarketToken.
#include "types/gamma/records.hpp"

namespace tessivar_py::types::gamma {

using frame::Field;

namespace {

// The keys that follow no naming rule are named outright.
constexpr Field market_fields[] = {
    {"id"},
    {"condition_id"},
    {"slug"},
    {"question"},
    {"description"},
    {"category"},
    {"active"},
    {"closed"},
    {"archived"},
    {"question_id", "questionID"},
    {"tokens"},
    {"tags"},
    {"neg_risk"},
    {"volume"},
    {"liquidity"},
    {"volume_num"},
    {"liquidity_num"},
    {"end_date_iso"},
    {"start_date_iso"},
    {"volume_24hr", "volume24hr"},
    {"volume_1wk", "volume1wk"},
    {"volume_1mo", "volume1mo"},
    {"volume_1yr", "volume1yr"},
    {"submitted_by", "submitted_by"},
    {"denomination_token", "denomationToken"},
    {"image"},
    {"icon"},
    {"outcomes"},
    {"outcome_prices"},
    {"last_trade_price"},
    {"best_bid"},
    {"best_ask"},
    {"spread"},
    {"one_day_price_change"},
    {"one_week_price_change"},
    {"created_at"},
    {"updated_at"},
    {"closed_time"},
    {"market_maker_address"},
    {"clob_token_ids"},
    {"enable_order_book"},
    {"accepting_orders"},
    {"comment_count"},
    {"featured"},
    {"restricted"},
};

// One entry per MarketToken property, none with a key given outright. Per records.hpp, these
// tokens reach Python as dicts inside a Market's tokens.
constexpr Field market_token_fields[] = {
    {"token_id"},
    {"outcome"},
    {"price"},
    {"winner"},
};

}  // namespace

// Built from market_fields, whose names follow the property order of Market in markets.hpp. A
// second string in an entry gives its key outright.
constinit frame::RecordClass market{"Market", market_fields};
// constinit makes both objects initialized at compile time, before any dynamic initializer runs.
constinit frame::RecordClass market_token{"MarketToken", market_token_fields};

}  // namespace tessivar_py::types::gamma
