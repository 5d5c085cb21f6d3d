/*
 * Sends real requests to a local RecordingServer, which returns a canned status, body and headers
 * for each path and records every request target in order. test::run drives each send or ping to
 * its result. The tests check that answers decode into typed records and that failures turn into
 * the client's error texts: API, validation, serialization, rate limit and network. They also
 * check how paths and queries look on the wire, and that the health ping reads only the answer's
 * status, ignoring its body, and leaves the rate limiter and concurrency permits as it found them.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "fixtures.hpp"
#include "tessivar_core/json/read.hpp"
#include "tessivar_gamma/client.hpp"
#include "tessivar_testing/recording_server.hpp"
#include "tessivar_testing/records.hpp"
#include "tessivar_testing/run.hpp"

namespace {

using namespace test_support;
using tessivar_gamma::client::Gamma;
using tessivar_gamma::client::GammaBuilder;
using tessivar_gamma::types::ParentEntityType;
using test::RecordingServer;
using test::run;

Gamma gamma_at(const std::string& url) {
    GammaBuilder builder;
    builder.base_url = url;
    return *std::move(builder).build();
}

// The text of the error a send ended with, or "ok".
template <class R>
std::string outcome(const R& result) {
    // The result is tested as a boolean, and only a failed one is asked for its error.
    return result ? std::string("ok") : result.error().to_string();
}

// Wraps one fixture record in brackets for endpoints whose answer is a list.
std::string in_array(const char* record) {
    return std::string("[") + record + "]";
}

// The server is declared before the client, so it is already built when its url() is read to set
// up the client.
class GammaSends : public testing::Test {
  protected:
    RecordingServer server;
    Gamma gamma = gamma_at(server.url());
};

TEST_F(GammaSends, EachNamespaceSendsItsRequestAndDecodesTheAnswer) {
    // Answers are registered under decoded paths such as "fed decision", while server.targets()
    // records the encoded form sent on the wire.
    server.answer("/markets", {200, in_array(fixtures::kMarket)});
    server.answer("/events/slug/fed decision", {200, fixtures::kEvent});
    server.answer("/events/16085/comments/count", {200, R"({"count":7})"});
    server.answer("/series", {200, in_array(fixtures::kSeries)});
    server.answer("/tags/2/related-tags", {200, fixtures::kRelatedTags});
    server.answer("/comments", {200, fixtures::kComments});
    server.answer("/teams", {200, fixtures::kTeams});
    server.answer("/sports/market-types", {200, R"({"marketTypes":["moneyline","spreads"]})"});
    server.answer("/public-search", {200, fixtures::kSearch});
    server.answer("/public-profile", {200, fixtures::kProfile});

    const std::vector<std::string> nba_nfl{"nba", "nfl"}, spaced{"a b"};
    // Builders that went through setters are wrapped in std::move before send(); calls with no
    // setters send straight from the temporary.
    auto markets = run(std::move(gamma.markets().list().limit(2)).send());
    ASSERT_TRUE(markets) << outcome(markets);
    EXPECT_EQ(markets->at(0).id, "516710");
    auto event =
        run(std::move(gamma.events().get_by_slug("fed decision").include_chat(true)).send());
    ASSERT_TRUE(event) << outcome(event);
    EXPECT_EQ(event->id, "16085");
    auto count = run(gamma.events().comment_count("16085").send());
    ASSERT_TRUE(count) << outcome(count);
    EXPECT_EQ(count->count, 7u);
    auto series = run(std::move(gamma.series().list().slug(spaced)).send());
    ASSERT_TRUE(series) << outcome(series);
    EXPECT_EQ(series->at(0).tags.size(), 2u);
    auto related = run(std::move(gamma.tags().get_related("2").omit_empty(true)).send());
    ASSERT_TRUE(related) << outcome(related);
    EXPECT_EQ(related->size(), 3u);
    auto comments =
        run(std::move(gamma.comments().list().parent_entity_type(ParentEntityType::Event)).send());
    ASSERT_TRUE(comments) << outcome(comments);
    EXPECT_EQ(comments->at(1).parent_comment_id, "1846017");
    auto teams = run(std::move(gamma.sports().list_teams().league(nba_nfl)).send());
    ASSERT_TRUE(teams) << outcome(teams);
    EXPECT_EQ(teams->at(0).id, -5);
    auto types = run(gamma.sports().market_types().send());
    ASSERT_TRUE(types) << outcome(types);
    EXPECT_EQ(json::to_string(*types), R"({"marketTypes":["moneyline","spreads"]})");
    auto search = run(std::move(gamma.search().public_search("fed & rates").page(2)).send());
    ASSERT_TRUE(search) << outcome(search);
    EXPECT_EQ(search->profiles.size(), 2u);
    auto profile = run(gamma.user().get("0x5b1c").send());
    ASSERT_TRUE(profile) << outcome(profile);
    EXPECT_EQ(profile->taker_tier_name, "Silver");

    // On the wire, a space in a path is %20 but in a query it is "+", "&" in a value becomes %26,
    // and list arguments repeat their key.
    EXPECT_EQ(server.targets(), (std::vector<std::string>{
                                    "/markets?limit=2",
                                    "/events/slug/fed%20decision?include_chat=true",
                                    "/events/16085/comments/count",
                                    "/series?slug=a+b",
                                    "/tags/2/related-tags?omit_empty=true",
                                    "/comments?parent_entity_type=Event",
                                    "/teams?league=nba&league=nfl",
                                    "/sports/market-types",
                                    "/public-search?q=fed+%26+rates&page=2",
                                    "/public-profile?address=0x5b1c",
                                }));
}

// Only four of these answers are 200; the other three, including the unregistered /markets/missing
// (whose expected message ends in 404 - not found), check how failing statuses map to errors.
TEST_F(GammaSends, FailedAnswersAndUndecodableBodiesBecomeGammaErrors) {
    server.answer("/events", {200, R"({"id":"16085"})"});
    server.answer("/markets/m", {200, in_array(R"({"id":"m"})")});
    // The second tag has no id, so decoding fails even though the first element is complete.
    server.answer("/tags", {200, R"([{"id":"1","slug":"s","label":"l"},{"slug":"t"}])"});
    // An empty 200 body is still read as JSON, so it fails at end of input, at column 0.
    server.answer("/sports", {200, ""});
    server.answer("/series/1", {503, "upstream down"});
    server.answer("/comments/user_address/0x1", {400, R"({"error":"bad address"})"});

    EXPECT_EQ(outcome(run(gamma.markets().get("missing").send())), "API error: 404 - not found");
    EXPECT_EQ(outcome(run(gamma.series().get("1").send())), "API error: 503 - upstream down");
    // A 400 answer whose body carries an "error" key becomes a validation error using that text,
    // not an API error.
    EXPECT_EQ(outcome(run(gamma.comments().by_user("0x1").send())),
              "Validation error: bad address");
    EXPECT_TRUE(starts_with(outcome(run(gamma.events().list().send())),
                            "Serialization error: invalid type: map, expected a sequence at "));
    // One market in an array is read as the array form, whose first element is the id.
    EXPECT_TRUE(starts_with(outcome(run(gamma.markets().get("m").send())),
                            "Serialization error: invalid type: map, expected a string at "));
    EXPECT_TRUE(starts_with(outcome(run(gamma.tags().list().send())),
                            "Serialization error: missing field `id` at "));
    EXPECT_EQ(outcome(run(gamma.sports().list().send())),
              "Serialization error: EOF while parsing a value at line 1 column 0");
    // Only 429 and 425 are retried: each of these went out once.
    EXPECT_EQ(server.targets().size(), 7u);
}

// A slug that holds "/" or "../" must stay inside its own segment.
TEST_F(GammaSends, ASlugWithSlashesStaysOneSegment) {
    run(gamma.markets().get_by_slug("x/../../status").send());
    // The slashes become %2F and the dots are left alone, so the server sees one segment rather
    // than a path that climbs up.
    EXPECT_EQ(server.targets(), std::vector<std::string>{"/markets/slug/x%2F..%2F..%2Fstatus"});
}

TEST(GammaTransport, ARefusedConnectionIsANetworkError) {
    // The server lives only inside the inner block, so its URL refuses connections once the block
    // ends.
    std::string url;
    {
        RecordingServer gone;
        url = gone.url();
    }
    const Gamma gamma = gamma_at(url);
    // The network error quotes the full URL, including the query, and the ping goes to /status.
    EXPECT_EQ(outcome(run(std::move(gamma.tags().list().limit(1)).send())),
              "Network error: error sending request for url (" + url + "/tags?limit=1)");
    EXPECT_EQ(outcome(run(gamma.health().ping())),
              "Network error: error sending request for url (" + url + "/status)");
}

// The ping's result is a duration; an empty body and an HTML body both count as success, so the
// body is never parsed.
TEST_F(GammaSends, ProbeMeasuresTheAnswerHeadAndIgnoresTheBody) {
    server.answer("/status", {200, ""});
    auto empty = run(gamma.health().ping());
    ASSERT_TRUE(empty) << outcome(empty);
    EXPECT_GE(empty->count(), 0);
    EXPECT_LT(*empty, std::chrono::seconds(30));

    server.answer("/status", {200, "<html>up</html>"});
    EXPECT_EQ(outcome(run(gamma.health().ping())), "ok");
    EXPECT_EQ(server.targets(), (std::vector<std::string>{"/status", "/status"}));
}

TEST_F(GammaSends, ProbeReportsAFailingStatusOnceAndPausesNobody) {
    // A 429 with Retry-After is reported with the text of the body's "message" key. The ping sends
    // it once and does not set a pause on the shared rate limiter.
    server.answer("/status", {429, R"({"message":"too many"})", {{"Retry-After", "5"}}});
    EXPECT_EQ(outcome(run(gamma.health().ping())), "Rate limit exceeded: too many");
    EXPECT_EQ(server.targets().size(), 1u);  // never retried
    EXPECT_FALSE(gamma.http().rate_limiter()->paused_until());

    server.answer("/status", {503, R"({"error":"maintenance"})"});
    EXPECT_EQ(outcome(run(gamma.health().ping())), "API error: 503 - maintenance");
    // The failed ping has given its permit back, leaving all four free.
    EXPECT_EQ(gamma.http().concurrency()->available_permits(), 4u);
}

// Although the base URL carries the path /api/v1/, the ping still goes to /status at the root of
// the host.
TEST_F(GammaSends, ProbeGoesToTheRootOfTheBaseUrlsHost) {
    server.answer("/status", {200, "{}"});
    const Gamma nested = gamma_at(server.url("/api/v1/"));
    EXPECT_EQ(outcome(run(nested.health().ping())), "ok");
    EXPECT_EQ(server.targets(), std::vector<std::string>{"/status"});
}

}  // namespace
