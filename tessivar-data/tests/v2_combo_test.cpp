#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tessivar_data/v2/types/wallet.hpp"
#include "v2_record_support.hpp"

namespace {

using tessivar_data::v2::types::wallet::ComboLeg;
using tessivar_data::v2::types::wallet::ComboLegEvent;
using tessivar_data::v2::types::wallet::ComboLegMarket;
using tessivar_data::v2::types::wallet::ComboPosition;
using Legs = std::vector<ComboLeg>;
using v2_test::outcome;

// A leg as the exchange sends it, members out of key order, with one it does not name.
constexpr std::string_view kLeg = R"({
  "leg_index": 0, "leg_status": "OPEN", "leg_condition_id": "0xc1",
  "leg_current_price": 0.42, "leg_outcome_index": 1, "leg_outcome_label": "No",
  "leg_position_id": "77", "leg_resolved_at": null, "leg_extra": {"a": [1, {"b": null}]},
  "market": {
    "market_id": "512", "slug": "rain-tomorrow", "title": "Rain tomorrow?",
    "category": "Weather", "subcategory": "Rain", "end_date": "2025-06-01T00:00:00Z",
    "icon_url": "https://img/i.png", "image_url": "https://img/m.png", "outcome": "No",
    "outcomes": ["Yes", "No"], "tags": ["weather"], "line": 3, "volume": 1e3,
    "event": {"event_id": "9", "event_image": "e.png", "event_slug": "rain",
              "event_title": "Rain"}
  }
})";

// The same leg written back: every member, in key order, the extras gone.
constexpr std::string_view kLegWritten =
    R"({"leg_condition_id":"0xc1","leg_current_price":0.42,"leg_index":0,)"
    R"("leg_outcome_index":1,"leg_outcome_label":"No","leg_position_id":"77",)"
    R"("leg_resolved_at":null,"leg_status":"OPEN","market":{"category":"Weather",)"
    R"("end_date":"2025-06-01T00:00:00Z","event":{"event_id":"9","event_image":"e.png",)"
    R"("event_slug":"rain","event_title":"Rain"},"group_item_title":null,)"
    R"("icon_url":"https://img/i.png","image_url":"https://img/m.png","line":3.0,)"
    R"("market_id":"512","outcome":"No","outcomes":["Yes","No"],"question":null,)"
    R"("slug":"rain-tomorrow","sports_market_type":null,"subcategory":"Rain",)"
    R"("tags":["weather"],"title":"Rain tomorrow?"}})";

// The leg in array form: nine values, the market itself in array form.
constexpr std::string_view kLegArray =
    R"(["0xc1", 0.42, 0, 1, "No", "77", null, "OPEN",
        ["Weather", "2025-06-01T00:00:00Z", ["9", "e.png", "rain", "Rain"], null,
         "https://img/i.png", "https://img/m.png", 3, "512", "No", ["Yes", "No"], null,
         "rain-tomorrow", null, "Rain", ["weather"], "Rain tomorrow?"]])";

TEST(V2ComboLeg, ListReaderTakesBothFormsInOrder) {
    const std::string list = "[" + std::string(kLeg) + "," + std::string(kLegArray) + "]";
    const std::string written =
        "[" + std::string(kLegWritten) + "," + std::string(kLegWritten) + "]";
    EXPECT_EQ(outcome<Legs>(list), written);
    EXPECT_EQ(outcome<Legs>("[]"), "[]");
    EXPECT_EQ(outcome<Legs>("null"), "invalid type: null, expected a sequence at line 1 column 4");
    EXPECT_EQ(outcome<Legs>("{}"), "invalid type: map, expected a sequence at line 1 column 0");
    EXPECT_EQ(outcome<Legs>(R"(["x"])"),
              "invalid type: string \"x\", expected struct ComboLeg at line 1 column 4");
}
}  // namespace
