#pragma once
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "frame/task.hpp"
#include "tessivar_data/types/params.hpp"
#include "tessivar_data/v2/types/selectors.hpp"

// The argument checks of the Data API v2 routes. Each takes an argument already
// converted from Python and gives what the request builder takes, or Python's
// ValueError for the call to raise before anything is sent. None touches a Python
// object.
namespace tessivar_py::clients::data_v2 {

// ValueError "invalid {name} {quoted text}, expected one of: {names joined by ", "}".
frame::PyErrValue refused(std::string_view name, std::string_view text,
                          std::span<const std::string_view> names);

// The check of a parameter enumeration: its wire text exactly (no case folding, no
// trimming) gives its value; `name` is the parameter the message names.
template <tessivar_data::types::ParamEnum E>
struct ExactParam {
    const char* name;

    frame::Outcome<E> operator()(std::string_view text) const {
        if (auto value = tessivar_data::types::parse_param<E>(text)) return *value;
        return std::unexpected(refused(name, text, tessivar_data::types::param_texts<E>));
    }
};

template <tessivar_data::types::ParamEnum E>
constexpr ExactParam<E> choice(const char* name) {
    return {name};
}

// The same over a list, item by item in list order; the first refused item is named.
template <tessivar_data::types::ParamEnum E>
struct ExactParamList {
    const char* name;

    frame::Outcome<std::vector<E>> operator()(std::vector<std::string> texts) const {
        std::vector<E> values;
        values.reserve(texts.size());
        for (const std::string& text : texts) {
            auto value = ExactParam<E>{name}(text);
            if (!value) return std::unexpected(std::move(value.error()));
            values.push_back(*value);
        }
        return values;
    }
};

template <tessivar_data::types::ParamEnum E>
constexpr ExactParamList<E> choices(const char* name) {
    return {name};
}

// "ASC" or "DESC".
inline constexpr auto direction = choice<tessivar_data::types::SortDirection>("sort_direction");

// A record enumeration that keeps any other text (`T::from_str`, which never fails):
// what the builder takes, the text going out exactly as given.
template <class T>
struct Lenient {
    frame::Outcome<T> operator()(std::string_view text) const { return T::from_str(text); }
    frame::Outcome<std::vector<T>> operator()(const std::vector<std::string>& texts) const {
        std::vector<T> values;
        values.reserve(texts.size());
        for (const std::string& text : texts) values.push_back(T::from_str(text));
        return values;
    }
};

template <class T>
inline constexpr Lenient<T> lenient{};

// What a positions listing is anchored on: a wallet, one market, or a wallet within
// markets (any number of them, none included); ValueError "positions needs user,
// conditions, or both", or "positions without user takes exactly one condition, got {n}".
frame::Outcome<tessivar_data::v2::types::common::PositionAnchor> position_anchor(
    std::optional<std::string> user, std::optional<std::vector<std::string>> conditions);

// What a resolutions lookup is asked about: exactly one of a question id, condition ids
// or event ids (an empty text or list counts as given); ValueError "resolutions takes
// exactly one of question_id, conditions or event_ids" otherwise.
frame::Outcome<tessivar_data::v2::types::common::ResolutionsBy> resolution_key(
    std::optional<std::string> question_id, std::optional<std::vector<std::string>> conditions,
    std::optional<std::vector<std::string>> event_ids);

}  // namespace tessivar_py::clients::data_v2
