/*
 * Checks that the v2 service status records decode from JSON and write back out: ServiceStatus and
 * its nested ingestion freshness, cursor lag and serving freshness parts. Each case builds input
 * from a member table through the support helpers, decodes it with `message<T>`, and expects
 * either the written JSON or the decoder's error text. A record may come as an object, or as an
 * array whose elements follow the member order. Optional members that are absent are written as
 * null. Required members that are missing, repeated or of the wrong type fail with a message
 * naming the member or the expected type.
 */
#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "tessivar_data/v2/types/service.hpp"
#include "v2_record_support.hpp"

namespace {

using tessivar_data::v2::types::service::CursorLag;
using tessivar_data::v2::types::service::IngestionFreshness;
using tessivar_data::v2::types::service::ServiceStatus;
using tessivar_data::v2::types::service::ServingFreshness;
using tessivar_data::v2::types::service::ServingMechanism;
using namespace v2_test;

// Member values are raw JSON text, so strings carry their own quotes.
const Members kCursor = {
    {"behind_max", "5"},
    {"block", "61234000"},
    {"source", R"("ctf-exchange")"},
};
const std::string kCursorWritten = R"({"behind_max":5,"block":61234000,"source":"ctf-exchange"})";

// `lagging` holds the cursor as an object and `most_lagged` holds it in array form; both are
// written back as the same object.
const Members kIngestion = {
    {"chain_id", "137"},
    {"cursors", "12"},
    {"lagging", "[" + object(kCursor) + "]"},
    {"max_synced_block", "61234005"},
    {"min_synced_block", "61234000"},
    {"most_lagged", array(kCursor)},
    {"network", R"("polygon")"},
};
const std::string kIngestionWritten =
    R"({"chain_id":137,"cursors":12,"lagging":[)" + kCursorWritten +
    R"(],"max_synced_block":61234005,"min_synced_block":61234000,"most_lagged":)" + kCursorWritten +
    R"(,"network":"polygon"})";
// Expected output once the optional members are gone: they come out as null, while `lagging`,
// which is required, is an empty array.
const std::string kBareIngestionWritten =
    R"({"chain_id":137,"cursors":12,"lagging":[],"max_synced_block":null,)"
    R"("min_synced_block":null,"most_lagged":null,"network":null})";

const Members kMechanism = {
    {"age_seconds", "3"},
    {"blocks_behind", "2"},
    {"name", R"("positions")"},
};
// The second mechanism lacks `blocks_behind`, which is written back as null.
const Members kServing = {
    {"lag_seconds", "4"},
    {"mechanisms",
     "[" + object(kMechanism) + "," + object(without(kMechanism, "blocks_behind")) + "]"},
    {"worst", R"("positions")"},
};
const std::string kServingWritten =
    R"({"lag_seconds":4,"mechanisms":[{"age_seconds":3,"blocks_behind":2,"name":"positions"},)"
    R"({"age_seconds":3,"blocks_behind":null,"name":"positions"}],"worst":"positions"})";

const Members kStatus = {
    {"age_seconds", "1"},
    {"computed_at", R"("2025-06-01T00:00:01Z")"},
    {"ingestion", object(kIngestion)},
    {"serving", object(kServing)},
};
const std::string kStatusWritten = R"({"age_seconds":1,"computed_at":"2025-06-01T00:00:01Z",)"
                                   R"("ingestion":)" +
                                   kIngestionWritten + R"(,"serving":)" + kServingWritten + "}";

// Members not in the record are skipped even when their values nest, while a cursor missing
// `source` fails the whole status.
TEST(V2ServiceStatus, ReadsTheWholeStatus) {
    run({
        {"object", &message<ServiceStatus>, object(kStatus), kStatusWritten},
        {"array of 4 with nested arrays", &message<ServiceStatus>,
         array(with(with(kStatus, "ingestion", array(kIngestion)), "serving", array(kServing))),
         kStatusWritten},
        {"unnamed member skipped", &message<ServiceStatus>,
         object(also(kStatus, "status", R"({"ok": [true, {"deep": null}]})")), kStatusWritten},
        {"ingestion as text", &message<ServiceStatus>,
         object(with(kStatus, "ingestion", R"("fresh")")),
         "invalid type: string \"fresh\", expected struct IngestionFreshness"},
        {"serving missing", &message<ServiceStatus>, object(without(kStatus, "serving")),
         "missing field `serving`"},
        {"cursor without source fails the status", &message<ServiceStatus>,
         object(with(kStatus, "ingestion",
                     object(with(kIngestion, "most_lagged", object(without(kCursor, "source")))))),
         "missing field `source`"},
        {"array of 3", &message<ServiceStatus>, array(first(kStatus, 3)),
         "invalid length 3, expected struct ServiceStatus with 4 elements"},
    });
}

TEST(V2ServiceStatus, IngestionAndServingParts) {
    // Empties `lagging` and removes the four optional members, leaving only the required ones.
    const auto bare_ingestion =
        without(without(without(without(with(kIngestion, "lagging", "[]"), "max_synced_block"),
                                "min_synced_block"),
                        "most_lagged"),
                "network");
    run({
        {"ingestion", &message<IngestionFreshness>, object(kIngestion), kIngestionWritten},
        {"ingestion optionals absent", &message<IngestionFreshness>, object(bare_ingestion),
         kBareIngestionWritten},
        {"most lagged null", &message<IngestionFreshness>,
         object(also(bare_ingestion, "most_lagged", "null")), kBareIngestionWritten},
        {"cursors an array", &message<IngestionFreshness>,
         object(with(kIngestion, "cursors", "[]")), "invalid type: sequence, expected u64"},
        {"cursors negative", &message<IngestionFreshness>,
         object(with(kIngestion, "cursors", "-1")), "invalid value: integer `-1`, expected u64"},
        {"lagging null", &message<IngestionFreshness>, object(with(kIngestion, "lagging", "null")),
         "invalid type: null, expected a sequence"},
        {"lagging missing", &message<IngestionFreshness>, object(without(kIngestion, "lagging")),
         "missing field `lagging`"},
        {"chain id beyond i32 is fine here", &message<IngestionFreshness>,
         object(with(bare_ingestion, "chain_id", "4294967296")),
         R"({"chain_id":4294967296,"cursors":12,"lagging":[],"max_synced_block":null,)"
         R"("min_synced_block":null,"most_lagged":null,"network":null})"},
        {"ingestion array of 6", &message<IngestionFreshness>, array(first(kIngestion, 6)),
         "invalid length 6, expected struct IngestionFreshness with 7 elements"},
        {"serving", &message<ServingFreshness>, object(kServing), kServingWritten},
        {"serving optionals absent", &message<ServingFreshness>,
         object(without(without(with(kServing, "mechanisms", "[]"), "lag_seconds"), "worst")),
         R"({"lag_seconds":null,"mechanisms":[],"worst":null})"},
        {"serving without mechanisms", &message<ServingFreshness>,
         object(without(kServing, "mechanisms")), "missing field `mechanisms`"},
        {"mechanism without age", &message<ServingMechanism>,
         object(without(kMechanism, "age_seconds")), "missing field `age_seconds`"},
        {"mechanism twice named", &message<ServingMechanism>,
         object(also(kMechanism, "name", R"("positions")")), "duplicate field `name`"},
    });
}

// Three elements in member order decode the same as the object form; two elements fail with the
// length error.
TEST(V2CursorLag, BothForms) {
    run({
        {"array of 3", &message<CursorLag>, R"([5, 1000, "ctf"])",
         R"({"behind_max":5,"block":1000,"source":"ctf"})"},
        {"array of 2", &message<CursorLag>, "[5, 1000]",
         "invalid length 2, expected struct CursorLag with 3 elements"},
        {"object", &message<CursorLag>, object(kCursor), kCursorWritten},
        {"source null", &message<CursorLag>, object(with(kCursor, "source", "null")),
         "invalid type: null, expected a string"},
        {"a boolean", &message<CursorLag>, "false",
         "invalid type: boolean `false`, expected struct CursorLag"},
    });
}

}  // namespace
