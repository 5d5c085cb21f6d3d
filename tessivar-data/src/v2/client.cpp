#include "tessivar_data/v2/client.hpp"

#include <utility>

#include "tessivar_core/overload.hpp"

namespace tessivar_data::v2 {

using types::common::PositionAnchor;
using types::common::ResolutionsBy;

api::feeds::ListActivity DataV2::activity(std::string user) const {
    return for_user<api::feeds::ListActivity>(std::move(user));
}

api::feeds::ListComboActivity DataV2::combo_activity(std::string user) const {
    return for_user<api::feeds::ListComboActivity>(std::move(user));
}

api::feeds::ListTrades DataV2::trades() const {
    return route<api::feeds::ListTrades>();
}

api::wallet::ListPositions DataV2::positions(PositionAnchor anchor) const {
    auto builder = route<api::wallet::ListPositions>();
    std::visit(tessivar_core::Overload{
                   [&](const PositionAnchor::User& a) { builder.query("user", a.address); },
                   [&](const PositionAnchor::Condition& a) { builder.query("condition", a.id); },
                   [&](const PositionAnchor::UserInConditions& a) {
                       builder.query("user", a.address).query_list("condition", a.ids);
                   },
               },
               anchor.value);
    return builder;
}

api::wallet::ListComboPositions DataV2::combo_positions(std::string user) const {
    return for_user<api::wallet::ListComboPositions>(std::move(user));
}

api::wallet::GetValue DataV2::value(std::string user) const {
    return for_user<api::wallet::GetValue>(std::move(user));
}

api::wallet::GetUserPnl DataV2::user_pnl(std::string user) const {
    return for_user<api::wallet::GetUserPnl>(std::move(user));
}

api::wallet::GetUserStats DataV2::user_stats(std::string user) const {
    return for_user<api::wallet::GetUserStats>(std::move(user));
}

api::wallet::GetUserVolume DataV2::user_volume(std::string user) const {
    return for_user<api::wallet::GetUserVolume>(std::move(user));
}

api::wallet::GetApprovals DataV2::approvals(std::string user) const {
    return for_user<api::wallet::GetApprovals>(std::move(user));
}

api::boards::ListLeaderboard DataV2::leaderboard() const {
    return route<api::boards::ListLeaderboard>();
}

api::boards::GetLeaderboardUser DataV2::leaderboard_user(std::string user) const {
    return for_user<api::boards::GetLeaderboardUser>(std::move(user));
}

api::boards::ListBuildersLeaderboard DataV2::builders_leaderboard() const {
    return route<api::boards::ListBuildersLeaderboard>();
}

api::boards::GetBuilderVolume DataV2::builder_volume() const {
    return route<api::boards::GetBuilderVolume>();
}

api::boards::ListBiggestWinners DataV2::biggest_winners() const {
    return route<api::boards::ListBiggestWinners>();
}

api::markets::ListHolders DataV2::holders(std::vector<std::string> condition_ids) const {
    auto builder = route<api::markets::ListHolders>();
    builder.query_list("condition", condition_ids);
    return builder;
}

api::markets::ListPricesHistory DataV2::prices_history(std::string token_id) const {
    auto builder = route<api::markets::ListPricesHistory>();
    builder.query("token_id", token_id);
    return builder;
}

api::markets::GetOpenInterest DataV2::open_interest() const {
    return route<api::markets::GetOpenInterest>();
}

api::markets::GetLiveVolume DataV2::live_volume(std::vector<std::string> event_ids) const {
    auto builder = route<api::markets::GetLiveVolume>();
    builder.query_list("event_id", event_ids);
    return builder;
}

api::markets::GetResolutions DataV2::resolutions(ResolutionsBy by) const {
    auto builder = route<api::markets::GetResolutions>();
    std::visit(
        tessivar_core::Overload{
            [&](const ResolutionsBy::QuestionId& s) { builder.query("question_id", s.id); },
            [&](const ResolutionsBy::Conditions& s) { builder.query_list("condition", s.ids); },
            [&](const ResolutionsBy::EventIds& s) { builder.query_list("event_id", s.ids); },
        },
        by.value);
    return builder;
}

api::service::GetStatus DataV2::status() const {
    return route<api::service::GetStatus>();
}

}  // namespace tessivar_data::v2
