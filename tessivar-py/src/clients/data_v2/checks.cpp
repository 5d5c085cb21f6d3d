/*
 * Builds the ValueErrors and request selectors used by the v2 routes. refused formats a rejected
 * option text together with its accepted names. position_anchor and resolution_key turn a set of
 * optional arguments into exactly one variant, or refuse the combination.
 */
#include "clients/data_v2/checks.hpp"

#include "tessivar_core/json/reader.hpp"

namespace tessivar_py::clients::data_v2 {

// For example, name "sort_direction", text "up" and names ASC, DESC give "invalid sort_direction
// ", then "up" as debug_quote renders it, then ", expected one of: ASC, DESC".
frame::PyErrValue refused(std::string_view name, std::string_view text,
                          std::span<const std::string_view> names) {
    std::string message = "invalid ";
    message += name;
    message += ' ';
    message += tessivar_core::json::debug_quote(text);
    message += ", expected one of: ";
    // A separator goes before every name except the first; an empty names list leaves the message
    // ending at "one of: ".
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (i > 0) message += ", ";
        message += names[i];
    }
    return frame::PyErrValue::value_error(std::move(message));
}

frame::Outcome<tessivar_data::v2::types::common::PositionAnchor> position_anchor(
    std::optional<std::string> user, std::optional<std::vector<std::string>> conditions) {
    using Anchor = tessivar_data::v2::types::common::PositionAnchor;
    // When both are given, an empty conditions list still selects UserInConditions.
    if (user && conditions)
        return Anchor{Anchor::UserInConditions{std::move(*user), std::move(*conditions)}};
    if (user) return Anchor{Anchor::User{std::move(*user)}};
    if (!conditions)
        return std::unexpected(
            frame::PyErrValue::value_error("positions needs user, conditions, or both"));
    // Without a user, three conditions give "got 3", and an empty list gives "got 0".
    if (conditions->size() != 1)
        return std::unexpected(frame::PyErrValue::value_error(
            "positions without user takes exactly one condition, got " +
            std::to_string(conditions->size())));
    return Anchor{Anchor::Condition{std::move(conditions->front())}};
}

frame::Outcome<tessivar_data::v2::types::common::ResolutionsBy> resolution_key(
    std::optional<std::string> question_id, std::optional<std::vector<std::string>> conditions,
    std::optional<std::vector<std::string>> event_ids) {
    using By = tessivar_data::v2::types::common::ResolutionsBy;
    // Only presence is counted, so an empty text or list still counts; question_id together with
    // event_ids gives 2 and is refused.
    const int given =
        int{question_id.has_value()} + int{conditions.has_value()} + int{event_ids.has_value()};
    if (given != 1)
        return std::unexpected(frame::PyErrValue::value_error(
            "resolutions takes exactly one of question_id, conditions or event_ids"));
    // After the check exactly one option is present, so the order of these tests does not change
    // the result.
    if (question_id) return By{By::QuestionId{std::move(*question_id)}};
    if (conditions) return By{By::Conditions{std::move(*conditions)}};
    return By{By::EventIds{std::move(*event_ids)}};
}

}  // namespace tessivar_py::clients::data_v2
