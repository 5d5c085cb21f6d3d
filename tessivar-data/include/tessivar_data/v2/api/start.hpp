#pragma once
#include <string>
#include <variant>
#include <vector>

#include "tessivar_core/overload.hpp"
#include "tessivar_data/v2/api/route.hpp"
#include "tessivar_data/v2/types/selectors.hpp"

// What a Data API v2 request starts with: the route's key, whose pairs the route set
// adds before any filter. A route alias names its start beside its path (route.hpp);
// `DataV2::request<Route>(key)` takes the start's `key_type` (nothing for `Unkeyed`)
// and `add` appends its pairs to the new builder.
namespace tessivar_data::v2::api::start {

// No key: the route is asked without one.
struct Unkeyed {
    template <class B>
    static void add(B&) {}
};

// key = a text, sent as given (the empty text included).
template <Literal Key>
struct Text {
    using key_type = std::string;
    template <class B>
    static void add(B& builder, const key_type& text) {
        builder.query(Key.view(), text);
    }
};

// key = texts joined with ","; no pair when they join to the empty text.
template <Literal Key>
struct List {
    using key_type = std::vector<std::string>;
    template <class B>
    static void add(B& builder, const key_type& items) {
        builder.query_list(Key.view(), items);
    }
};

// A wallet's positions, one market's, or a wallet's within markets.
struct Anchor {
    using key_type = types::common::PositionAnchor;
    template <class B>
    static void add(B& builder, const key_type& anchor) {
        std::visit(tessivar_core::Overload{
                       [&](const key_type::User& a) { builder.query("user", a.address); },
                       [&](const key_type::Condition& a) { builder.query("condition", a.id); },
                       [&](const key_type::UserInConditions& a) {
                           builder.query("user", a.address).query_list("condition", a.ids);
                       },
                   },
                   anchor.value);
    }
};

// Resolutions by exactly one of a question id, condition ids or event ids.
struct Resolved {
    using key_type = types::common::ResolutionsBy;
    template <class B>
    static void add(B& builder, const key_type& by) {
        std::visit(
            tessivar_core::Overload{
                [&](const key_type::QuestionId& s) { builder.query("question_id", s.id); },
                [&](const key_type::Conditions& s) { builder.query_list("condition", s.ids); },
                [&](const key_type::EventIds& s) { builder.query_list("event_id", s.ids); },
            },
            by.value);
    }
};

}  // namespace tessivar_data::v2::api::start
