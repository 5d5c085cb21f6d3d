/*
 * Holds raw JSON answers of the v1 routes for the tests. Each is a top-level array whose records
 * vary in which members are present, null or unexpected.
 */
#pragma once
// Answers of the Data API v1 routes, shaped as the exchange sends them.
namespace fixtures {

// The first position is an object with an extra nested member at its end; the second is a
// positional array with nulls in several places.
inline constexpr const char* kPositions = R"([
  {"proxyWallet":"0x56687bf447db6ffa42ffe2204a05edaa20f55839",
   "asset":"104511892937447154338396547016716087917305093416225337577466127612364612432091",
   "conditionId":"0xdd22472e552920b8438158ea7238bfadfa4f736aa4cee91a6b86c39ead110917",
   "size":1500,"avgPrice":0.52,"initialValue":780,"grossInitialValue":781.5,
   "entryFeesUsdc":1.5,"currentValue":900,"cashPnl":120,"percentPnl":15.384615,
   "totalBought":1500,"realizedPnl":0,"percentRealizedPnl":0,"curPrice":0.6,
   "redeemable":false,"mergeable":true,"title":"Fed decision in June?",
   "slug":"fed-decision-in-june","icon":"https://img.example.invalid/fed.png",
   "eventSlug":"fed-june","outcome":"Yes","outcomeIndex":0,"oppositeOutcome":"No",
   "oppositeAsset":"48151623421","endDate":"2025-06-18","negativeRisk":true,
   "proxyWalletLabel":{"source":["x",{"y":null}]}},
  ["0xabc","7","0xc1",2.5,0.4,1,null,null,1.25,0.25,25,2.5,0,0,0.5,true,false,"T","t",
   null,null,"No",1,"Yes","8",null,false]
])";

// A closed position with a negative realized PnL, a zero current price and a null icon.
inline constexpr const char* kClosedPositions = R"([
  {"proxyWallet":"0x56687bf447db6ffa42ffe2204a05edaa20f55839","asset":"1045",
   "conditionId":"0xdd22","avgPrice":0.35,"totalBought":200,"realizedPnl":-70,
   "curPrice":0,"timestamp":1718668800,"title":"Will it rain?","slug":"rain",
   "icon":null,"eventSlug":"weather","outcome":"No","outcomeIndex":1,
   "oppositeOutcome":"Yes","oppositeAsset":"2090","endDate":"2024-06-18"}
])";

// The second activity has a negative timestamp, an empty condition id, kind TIP, side IN, a null
// outcome index and no text members.
inline constexpr const char* kActivity = R"([
  {"proxyWallet":"0x5668","timestamp":1718668800,"conditionId":"0xdd22","type":"TRADE",
   "size":100,"usdcSize":52.5,"transactionHash":"0xfeed","price":0.525,"asset":"1045",
   "side":"BUY","outcomeIndex":0,"title":"Fed decision in June?","slug":"fed",
   "icon":"i.png","outcome":"Yes","name":"whale","pseudonym":"Brave-Otter","bio":"",
   "profileImage":"p.png","profileImageOptimized":"po.png"},
  {"proxyWallet":"0x5668","timestamp":-1,"conditionId":"","type":"TIP","size":0,
   "usdcSize":3,"side":"IN","outcomeIndex":null}
])";

// The second trade writes its side in lower case and leaves out the optional text members.
inline constexpr const char* kTrades = R"([
  {"proxyWallet":"0x5668","side":"SELL","asset":"1045","conditionId":"0xdd22","size":10,
   "price":0.61,"timestamp":1718668800,"title":"Fed decision in June?","slug":"fed",
   "icon":"i.png","eventSlug":"fed-june","outcome":"Yes","outcomeIndex":0,"name":"whale",
   "pseudonym":"Brave-Otter","bio":"b","profileImage":"p.png",
   "profileImageOptimized":"po.png","transactionHash":"0xbeef"},
  {"proxyWallet":"0x9","side":"buy","asset":"2","conditionId":"0x2","size":1.5,"price":1,
   "timestamp":0,"title":"T","slug":"s","outcome":"No","outcomeIndex":1}
])";

// The second holder gives only a few members, with verified null, and the second token has an
// empty holder list.
inline constexpr const char* kHolders = R"([
  {"token":"1045","holders":[
    {"proxyWallet":"0x5668","bio":"b","asset":"1045","pseudonym":"Brave-Otter",
     "amount":12000.5,"displayUsernamePublic":true,"outcomeIndex":0,"name":"whale",
     "profileImage":"p.png","profileImageOptimized":"po.png","verified":false},
    {"proxyWallet":"0x77","amount":5,"outcomeIndex":0,"verified":null}]},
  {"token":"2090","holders":[]}
])";

// Ranks are strings, and the second entry omits the user name, image and badge.
inline constexpr const char* kLeaderboard = R"([
  {"rank":"1","proxyWallet":"0x5668","userName":"whale","vol":1250000,"pnl":-3.5,
   "profileImage":"p.png","xUsername":"whale_x","verifiedBadge":true},
  {"rank":"2","proxyWallet":"0x77","vol":10,"pnl":0}
])";

// activeUsers in the first entry is 18446744073709551615, the largest 64-bit unsigned value.
inline constexpr const char* kBuilderLeaderboard = R"([
  {"rank":"1","builder":"acme","volume":7,"activeUsers":18446744073709551615,
   "verified":true,"builderLogo":"l.png"},
  {"rank":"2","builder":"beta","volume":0.5,"activeUsers":0,"verified":false}
])";

// A builder volume point with a null logo and a timestamp text in dt.
inline constexpr const char* kBuilderVolume = R"([
  {"dt":"2025-06-01T00:00:00Z","builder":"acme","builderLogo":null,"verified":true,
   "volume":1234.5,"activeUsers":42,"rank":"3"}
])";

// The second market carries an unknown extra member.
inline constexpr const char* kLiveVolume = R"([
  {"total":1500.25,"markets":[{"market":"0xdd22","value":1000},
                              {"market":"0xc1","value":500.25,"extra":[1]}],"id":9}
])";

}  // namespace fixtures
