/*
 * Checks, without reading any answer, that each Gamma builder yields the expected path and ordered
 * list of query pairs. test::built turns a builder into its path and pairs, and
 * test::expect_requests checks a table of named rows against it. The rows pin down how path
 * segments are percent-encoded, how numbers and booleans are formatted, how list arguments expand
 * into repeated keys, and that pairs keep call order. The pairs are compared as plain text; their
 * encoding for the wire is covered by the send tests.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "tessivar_gamma/client.hpp"
#include "tessivar_testing/requests.hpp"

namespace {

using tessivar_gamma::client::Gamma;
using tessivar_gamma::client::GammaBuilder;
using tessivar_gamma::types::ParentEntityType;
using test::built;
using test::Pairs;

// The client only needs a base URL that lets build() succeed; paths in these rows are compared
// without the host.
Gamma gamma() {
    GammaBuilder builder;
    builder.base_url = "http://127.0.0.1:9";
    return *std::move(builder).build();
}

TEST(GammaRequests, PathsAndQueryPairsInCallOrder) {
    const Gamma g = gamma();
    // A list argument adds one pair per element with the same key, and the empty list `none` adds
    // no pair at all, as condition_ids shows.
    const std::vector<std::int64_t> ids{1, 2, 3};
    const std::vector<std::string> two{"a", "b"}, one{"t"}, none;

    // Each row holds a label, the built request, the expected path and the expected pairs in
    // order.
    const test::RequestRow rows[] = {
        {"markets.get",
         built(g.markets().get("516710").include_tag(true)),
         "/markets/516710",
         {{"include_tag", "true"}}},
        {"markets.get_by_slug",
         built(g.markets().get_by_slug("fed cut/june \xC3\xBC-._~")),
         "/markets/slug/fed%20cut%2Fjune%20%C3%BC-._~",
         {}},
        {"markets.tags", built(g.markets().tags("5")), "/markets/5/tags", {}},
        {"markets.list",
         built(g.markets()
                   .list()
                   .limit(5)
                   .offset(0)
                   .order("volume")
                   .ascending(false)
                   .id(ids)
                   .slug(two)
                   .clob_token_ids(one)
                   .condition_ids(none)
                   .liquidity_num_min(500000.0)
                   .liquidity_num_max(0.25)
                   .volume_num_min(1e-7)
                   .volume_num_max(1e21)
                   .tag_id(-7)
                   .related_tags(true)
                   .closed(true)
                   .closed(false)
                   .archived(false)),
         "/markets",
         {{"limit", "5"},
          {"offset", "0"},
          {"order", "volume"},
          {"ascending", "false"},
          {"id", "1"},
          {"id", "2"},
          {"id", "3"},
          {"slug", "a"},
          {"slug", "b"},
          {"clob_token_ids", "t"},
          {"liquidity_num_min", "500000"},
          {"liquidity_num_max", "0.25"},
          {"volume_num_min", "0.0000001"},
          {"volume_num_max", "1000000000000000000000"},
          {"tag_id", "-7"},
          {"related_tags", "true"},
          {"closed", "true"},
          {"closed", "false"},
          {"archived", "false"}}},
        {"events.get",
         built(g.events().get("16085").include_chat(true).include_template(false)),
         "/events/16085",
         {{"include_chat", "true"}, {"include_template", "false"}}},
        {"events.get_by_slug", built(g.events().get_by_slug("")), "/events/slug/", {}},
        {"events.tags", built(g.events().tags("16085")), "/events/16085/tags", {}},
        {"events.tweet_count",
         built(g.events().tweet_count("16085")),
         "/events/16085/tweet-count",
         {}},
        {"events.comment_count",
         built(g.events().comment_count("a?b")),
         "/events/a%3Fb/comments/count",
         {}},
        {"events.list",
         built(g.events()
                   .list()
                   .limit(1)
                   .offset(2)
                   .order("startDate")
                   .ascending(true)
                   .id(ids)
                   .slug(one)
                   .tag_id(100)
                   .tag_slug("fed")
                   .active(true)
                   .archived(false)
                   .featured(true)
                   .closed(false)
                   .liquidity_min(1.5)
                   .liquidity_max(2)
                   .volume_min(-0.0)
                   .volume_max(3)),
         "/events",
         {{"limit", "1"},
          {"offset", "2"},
          {"order", "startDate"},
          {"ascending", "true"},
          {"id", "1"},
          {"id", "2"},
          {"id", "3"},
          {"slug", "t"},
          {"tag_id", "100"},
          {"tag_slug", "fed"},
          {"active", "true"},
          {"archived", "false"},
          {"featured", "true"},
          {"closed", "false"},
          {"liquidity_min", "1.5"},
          {"liquidity_max", "2"},
          {"volume_min", "-0"},
          {"volume_max", "3"}}},
        {"series.get",
         built(g.series().get("10192").include_chat(false)),
         "/series/10192",
         {{"include_chat", "false"}}},
        {"series.list",
         built(g.series()
                   .list()
                   .limit(3)
                   .offset(4)
                   .ascending(true)
                   .closed(false)
                   .slug(two)
                   .include_chat(true)
                   .recurrence("daily")),
         "/series",
         {{"limit", "3"},
          {"offset", "4"},
          {"ascending", "true"},
          {"closed", "false"},
          {"slug", "a"},
          {"slug", "b"},
          {"include_chat", "true"},
          {"recurrence", "daily"}}},
        {"tags.get", built(g.tags().get("2")), "/tags/2", {}},
        {"tags.get_by_slug",
         built(g.tags().get_by_slug("fed rates")),
         "/tags/slug/fed%20rates",
         {}},
        {"tags.get_related",
         built(g.tags().get_related("2").omit_empty(true).status("all")),
         "/tags/2/related-tags",
         {{"omit_empty", "true"}, {"status", "all"}}},
        {"tags.get_related_by_slug",
         built(g.tags().get_related_by_slug("a/b").status("closed")),
         "/tags/slug/a%2Fb/related-tags",
         {{"status", "closed"}}},
        {"tags.list",
         built(g.tags()
                   .list()
                   .limit(10)
                   .offset(20)
                   .order("label")
                   .ascending(false)
                   .include_template(true)
                   .is_carousel(false)),
         "/tags",
         {{"limit", "10"},
          {"offset", "20"},
          {"order", "label"},
          {"ascending", "false"},
          {"include_template", "true"},
          {"is_carousel", "false"}}},
        {"comments.get", built(g.comments().get("1846017")), "/comments/1846017", {}},
        {"comments.by_user",
         built(g.comments().by_user("0x5B1c")),
         "/comments/user_address/0x5B1c",
         {}},
        {"comments.list",
         built(g.comments()
                   .list()
                   .limit(5)
                   .offset(0)
                   .order("createdAt")
                   .ascending(false)
                   .parent_entity_type(ParentEntityType::PerpsAsset)
                   .parent_entity_id(16085)
                   .get_positions(true)
                   .holders_only(false)),
         "/comments",
         {{"limit", "5"},
          {"offset", "0"},
          {"order", "createdAt"},
          {"ascending", "false"},
          {"parent_entity_type", "PerpsAsset"},
          {"parent_entity_id", "16085"},
          {"get_positions", "true"},
          {"holders_only", "false"}}},
        {"comments.list by Unknown",
         built(g.comments().list().parent_entity_type(ParentEntityType::Unknown).limit(1)),
         "/comments",
         {{"limit", "1"}}},
        {"sports.list", built(g.sports().list()), "/sports", {}},
        {"sports.market_types", built(g.sports().market_types()), "/sports/market-types", {}},
        {"sports.list_teams",
         built(g.sports()
                   .list_teams()
                   .limit(2)
                   .offset(1)
                   .order("name")
                   .ascending(true)
                   .league(two)
                   .name(one)
                   .abbreviation(none)),
         "/teams",
         {{"limit", "2"},
          {"offset", "1"},
          {"order", "name"},
          {"ascending", "true"},
          {"league", "a"},
          {"league", "b"},
          {"name", "t"}}},
        {"search.public_search",
         built(g.search()
                   .public_search("fed rates & more")
                   .limit_per_type(4)
                   .page(2)
                   .cache(false)
                   .events_status("active")
                   .events_tag(ids)
                   .keep_closed_markets(-1)
                   .sort("volume")
                   .search_tags(true)
                   .search_profiles(false)),
         "/public-search",
         {{"q", "fed rates & more"},
          {"limit_per_type", "4"},
          {"page", "2"},
          {"cache", "false"},
          {"events_status", "active"},
          {"events_tag", "1"},
          {"events_tag", "2"},
          {"events_tag", "3"},
          {"keep_closed_markets", "-1"},
          {"sort", "volume"},
          {"search_tags", "true"},
          {"search_profiles", "false"}}},
        // The address goes in the query as it stands; the path is fixed.
        {"user.get", built(g.user().get("0x5b/1")), "/public-profile", {{"address", "0x5b/1"}}},
    };
    // All rows are handed to the shared checker in a single call, with each label naming its row.
    test::expect_requests(rows);
}

// Setters called on a builder held in a variable change it in place, and each call appends a pair,
// so calling limit twice sends limit twice rather than replacing it.
TEST(GammaRequests, SettersOnANamedBuilderAppendAtEachCall) {
    auto list = gamma().markets().list();
    list.closed(false);  // the open filter goes out through `closed`, negated
    EXPECT_EQ(built(list).pairs, (Pairs{{"closed", "false"}}));
    list.limit(1).limit(2);
    EXPECT_EQ(built(list).pairs, (Pairs{{"closed", "false"}, {"limit", "1"}, {"limit", "2"}}));

    // An empty search text still writes the q pair, with an empty value.
    auto search = gamma().search().public_search("");
    search.page(2);
    EXPECT_EQ(built(search).pairs, (Pairs{{"q", ""}, {"page", "2"}}));
}

}  // namespace
