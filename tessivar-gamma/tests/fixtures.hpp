/*
 * JSON answers held as raw string constants for the Gamma record tests. They mix the object and
 * array forms of nested records, leave optional members out, and send whole numbers for float
 * members. They also carry time texts in several shapes, so each reaches a different reader rule.
 */
#pragma once
// Answers shaped like the exchange's own, trimmed to a readable size. Each carries a few
// members that no record names, as real answers do.

namespace fixtures {

// The second token uses the 4-element array form, with null price and winner. outcomes,
// outcomePrices and clobTokenIds are JSON lists inside strings, kept as text. volume1mo and
// orderMinSize are whole numbers for float members, events is not a market member, and umaEndDate
// is absent, so it writes back as null.
inline constexpr const char* kMarket = R"({
  "id": "516710",
  "question": "Will the Fed cut rates in June?",
  "conditionId": "0x9c1a4f8e0b0e3a9f6d2e1c5b7a8d9e0f1a2b3c4d5e6f708192a3b4c5d6e7f809",
  "slug": "will-the-fed-cut-rates-in-june",
  "resolutionSource": "",
  "endDate": "2025-06-18T12:00:00Z",
  "liquidity": "152034.8812",
  "startDate": "2025-01-07T17:03:12.438Z",
  "image": "https://img.example.invalid/fed.png",
  "icon": "https://img.example.invalid/fed-icon.png",
  "description": "Resolves Yes if the upper bound is lowered.",
  "outcomes": "[\"Yes\", \"No\"]",
  "outcomePrices": "[\"0.215\", \"0.785\"]",
  "volume": "2841733.53",
  "active": true,
  "closed": false,
  "marketMakerAddress": "",
  "createdAt": "2025-01-07T16:44:35.120Z",
  "updatedAt": "2025-05-30T09:12:44.001Z",
  "new": false,
  "featured": false,
  "submitted_by": "0x91430CaD2d3975766499717fA0D66A78D814E5c5",
  "archived": false,
  "resolvedBy": "0x6A9D222616C90FcA5754cd1333cFD9b7fb6a4F74",
  "restricted": true,
  "groupItemTitle": "June",
  "groupItemThreshold": "2",
  "questionID": "0x4c1ad1e2a9f3",
  "enableOrderBook": true,
  "orderPriceMinTickSize": 0.001,
  "orderMinSize": 5,
  "volumeNum": 2841733.53,
  "liquidityNum": 152034.8812,
  "endDateIso": "2025-06-18",
  "startDateIso": "2025-01-07",
  "hasReviewedDates": true,
  "volume24hr": 48120.55,
  "volume1wk": 301442.1,
  "volume1mo": 902113,
  "volume1yr": 2841733.53,
  "clobTokenIds": "[\"7132\", \"9981\"]",
  "umaBond": "500",
  "umaReward": "5",
  "volume24hrClob": 48120.55,
  "volumeClob": 2841733.53,
  "liquidityClob": 152034.8812,
  "commentCount": 42,
  "makerBaseFee": 0,
  "takerBaseFee": 0,
  "acceptingOrders": true,
  "negRisk": false,
  "tokens": [
    {"tokenId": "7132", "outcome": "Yes", "price": "0.215", "winner": false},
    ["9981", "No", null, null]
  ],
  "tags": [
    {"id": "100196", "label": "Fed Rates", "slug": "fed-rates", "forceShow": false,
     "createdAt": "2024-09-19T18:05:57.941Z", "createdBy": 7, "isCarousel": false}
  ],
  "rewards": {"rates": [{"asset_address": "0x2791", "rewards_daily_rate": 25}],
              "min_size": 50, "max_spread": 3.5, "active": true, "note": null},
  "spread": 0.01,
  "oneDayPriceChange": -0.005,
  "lastTradePrice": 0.22,
  "bestBid": 0.21,
  "bestAsk": 0.22,
  "competitive": 0.9812,
  "events": [{"id": "16085", "ticker": "fed-june"}],
  "pagerDutyNotificationEnabled": false,
  "clearBookOnStart": true,
  "rfqEnabled": false
})";

// The publication time sits under published_at with a space-separated time. liquidity and
// openInterest are whole numbers for float members, and volume, commentCount and negRiskAugmented
// are dropped. The market has the four required texts plus volumeNum and an empty token list, and
// the series has a negative commentCount and a text createdBy.
inline constexpr const char* kEvent = R"({
  "id": "16085",
  "ticker": "fed-decision-in-june",
  "slug": "fed-decision-in-june",
  "title": "Fed decision in June?",
  "description": "Which way will the Fed move?",
  "startDate": "2025-01-07T17:00:00Z",
  "creationDate": "2025-01-07T16:40:00.5Z",
  "endDate": "2025-06-18T12:00:00Z",
  "active": true,
  "closed": false,
  "archived": false,
  "new": false,
  "featured": true,
  "restricted": true,
  "liquidity": 412033,
  "volume": 9912004.12,
  "openInterest": 0,
  "sortBy": "price",
  "published_at": "2025-01-07 17:01:44.203+00",
  "createdAt": "2025-01-07T16:40:00.5Z",
  "updatedAt": "2025-05-30T09:12:44Z",
  "commentsEnabled": false,
  "competitive": 0.93,
  "volume24hr": 120331.5,
  "enableOrderBook": true,
  "negRisk": true,
  "negRiskMarketId": "0xa1b2",
  "negRiskFeeBips": 0,
  "commentCount": 311,
  "subEvents": ["fed-june-cut", "fed-june-hold"],
  "markets": [
    {"id": "516710", "question": "Cut?", "conditionId": "0x9c1a", "marketMakerAddress": "",
     "volumeNum": 10, "tokens": []}
  ],
  "series": [
    {"id": "10192", "slug": "fed-decisions", "title": "Fed decisions", "seriesType": "single",
     "recurrence": "monthly", "active": true, "createdBy": "15", "competitive": "0",
     "volume24hr": 12, "commentCount": -1, "commentsEnabled": false}
  ],
  "tags": [
    {"id": "2", "label": "Economy", "slug": "economy", "updatedBy": 16}
  ],
  "cyom": false,
  "showAllOutcomes": true,
  "showMarketImages": false,
  "enableNegRisk": true,
  "automaticallyActive": true,
  "eventWeek": 23,
  "tweetCount": 4,
  "gmpChartMode": "default",
  "negRiskAugmented": true,
  "pendingDeployment": false,
  "deploying": false
})";

// A series with a whole-number volume, a numeric string for competitive, tags as plain strings,
// and one nested event with a whole-number liquidity.
inline constexpr const char* kSeries = R"({
  "id": "10192", "ticker": "fed-decisions", "slug": "fed-decisions", "title": "Fed decisions",
  "seriesType": "single", "recurrence": "monthly", "active": true, "closed": false,
  "archived": false, "volume": 7, "liquidity": 1032.25, "competitive": "0.88",
  "tags": ["economy", "fed"],
  "events": [{"id": "16085", "title": "Fed decision in June?", "liquidity": 5}]
})";

// A tag list in both forms: a full object, then the 11-element array form of three texts and eight
// nulls.
inline constexpr const char* kTags = R"([
  {"id": "2", "label": "Economy", "slug": "economy", "forceShow": true, "forceHide": false,
   "publishedAt": "2023-10-24 16:32:29.48+00", "createdBy": 1, "updatedBy": 16,
   "createdAt": "2023-10-24T16:32:29.506Z", "updatedAt": "2025-02-11T18:22:10.041Z",
   "isCarousel": false, "requiresTranslation": false},
  ["100", "fed-rates", "Fed Rates", null, null, null, null, null, null, null, null]
])";

// Related tags in three shapes: a full object with a negative rank, a two-element array, and an
// object holding only its id.
inline constexpr const char* kRelatedTags = R"([
  {"id": "2041", "tagID": 2, "relatedTagID": 100, "rank": -3},
  ["2042", 2],
  {"id": "2043"}
])";

// The first comment carries three time shapes: a +02:00 offset, a space instead of T, and a
// six-digit fraction. It also has a full profile with one position and a reaction whose profile
// has only a name. The second has only an id, a string parentCommentID and the Market kind.
inline constexpr const char* kComments = R"([
  {
    "id": "1846017",
    "body": "Powell will hold.",
    "parentEntityType": "Event",
    "parentEntityID": 16085,
    "userAddress": "0x5b1c",
    "createdAt": "2025-05-01T12:34:56+02:00",
    "updatedAt": "2025-05-01 12:34:56.5Z",
    "profile": {
      "name": "macro-bear", "pseudonym": "Ample-Owl", "displayUsernamePublic": true,
      "bio": "", "isMod": false, "isCreator": false, "proxyWallet": "0x5b1c",
      "baseAddress": "0x77ee", "profileImage": "https://img.example.invalid/p.png",
      "profileImageOptimized": {"imageUrlOptimized": "https://img.example.invalid/o.webp",
                                "id": "9"},
      "positions": [{"tokenId": "7132", "positionSize": "1500.25"}]
    },
    "reactions": [
      {"id": "55", "commentID": 1846017, "reactionType": "HEART", "icon": "h",
       "userAddress": "0x0a", "createdAt": "2025-05-01T11:00:00.120000Z",
       "profile": {"name": "dove"}}
    ],
    "reportCount": 0,
    "reactionCount": 1
  },
  {"id": "1846020", "parentEntityType": "Market", "parentCommentID": "1846017"}
])";

// A profile with a null profileImage, whole-number takerTier and weightedVolume, and users mixing
// an object with a one-element array.
inline constexpr const char* kProfile = R"({
  "createdAt": "2024-02-10T08:00:00.000Z",
  "proxyWallet": "0x5b1c",
  "profileImage": null,
  "displayUsernamePublic": true,
  "bio": "macro",
  "pseudonym": "Ample-Owl",
  "name": "macro-bear",
  "xUsername": "macrobear",
  "verifiedBadge": false,
  "takerTier": 2,
  "takerTierName": "Silver",
  "weightedVolume": 120000,
  "users": [{"id": "88", "creator": true, "mod": false}, ["89"]]
})";

// Its profiles list holds a null and a profile whose extra member nests a list and an object.
inline constexpr const char* kSearch = R"({
  "events": [{"id": "16085", "title": "Fed decision in June?"}],
  "tags": [{"id": "2", "label": "Economy", "slug": "economy"}],
  "profiles": [null, {"name": "macro-bear", "proxyWallet": "0x5b1c", "extra": [1, {"a": 2}]}],
  "pagination": {"hasMore": false, "totalResults": 3}
})";

// One sport with a numeric id, tags as one comma-joined text, and plain words in createdAt.
inline constexpr const char* kSports = R"([
  {"id": 1, "sport": "nba", "image": "https://img.example.invalid/nba.png", "resolution":
   "https://www.nba.com/", "ordering": "home", "tags": "1,745,100639", "series": "10345",
   "createdAt": "yesterday"}
])";

// The first team has a negative id, a space-separated createdAt with an offset, and a six-digit
// fraction in updatedAt. The second is the 9-element array form.
inline constexpr const char* kTeams = R"([
  {"id": -5, "name": "Lakers", "league": "nba", "record": "45-37", "logo": "lal.png",
   "abbreviation": "LAL", "alias": "Lakers", "createdAt": "2024-03-01 10:00:00+02:00",
   "updatedAt": "2024-03-01T10:00:00.123456Z", "providerId": 1610612747},
  [7, null, null, null, null, null, null, null, null]
])";

}  // namespace fixtures
