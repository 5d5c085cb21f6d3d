#pragma once
#include <string>
#include <variant>
#include <vector>

// What a positions listing and a resolutions lookup are asked about. Each case gives the
// first query pairs of its request.
namespace tessivar_data::v2::types::common {

// The anchor of a positions listing.
struct PositionAnchor {
    // "user" = the wallet.
    struct User {
        std::string address;
    };
    // "condition" = the one id, sent as given (a "," inside it included).
    struct Condition {
        std::string id;
    };
    // "user" = the wallet, then "condition" = the ids joined with ",", left out when
    // the joined text is empty.
    struct UserInConditions {
        std::string address;
        std::vector<std::string> ids;
    };

    std::variant<User, Condition, UserInConditions> value;
};

// The one selector of a resolutions lookup.
struct ResolutionsBy {
    // "question_id" = the id, always sent, the empty text included.
    struct QuestionId {
        std::string id;
    };
    // "condition" = the ids joined with ","; no pair when the joined text is empty.
    struct Conditions {
        std::vector<std::string> ids;
    };
    // "event_id" = the ids joined with ","; no pair when the joined text is empty.
    struct EventIds {
        std::vector<std::string> ids;
    };

    std::variant<QuestionId, Conditions, EventIds> value;
};

}  // namespace tessivar_data::v2::types::common
