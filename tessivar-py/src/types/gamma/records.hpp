#pragma once
#include <utility>
#include <vector>

#include "frame/record.hpp"
#include "tessivar_core/json/record.hpp"
#include "tessivar_gamma/api/search.hpp"
#include "tessivar_gamma/api/user.hpp"
#include "tessivar_gamma/types/comment.hpp"
#include "tessivar_gamma/types/count_response.hpp"
#include "tessivar_gamma/types/event.hpp"
#include "tessivar_gamma/types/market.hpp"
#include "tessivar_gamma/types/series_data.hpp"
#include "tessivar_gamma/types/sport_metadata.hpp"
#include "tessivar_gamma/types/tag.hpp"
#include "tessivar_gamma/types/team.hpp"

// The Gamma record classes. Each object holds one decoded record written back to
// a JSON object by the record's own writer; nested records (the markets of an
// event, the tokens of a market, …) stay plain dicts inside it.
namespace tessivar_py::types::gamma {

extern frame::RecordClass market;
extern frame::RecordClass market_token;
extern frame::RecordClass event;
extern frame::RecordClass series_info;
extern frame::RecordClass series_data;
extern frame::RecordClass tag;
extern frame::RecordClass related_tag;
extern frame::RecordClass count_response;
extern frame::RecordClass sport_metadata;
extern frame::RecordClass team;
extern frame::RecordClass comment;
extern frame::RecordClass comment_profile;
extern frame::RecordClass comment_reaction;
extern frame::RecordClass comment_position;
extern frame::RecordClass cursor;
extern frame::RecordClass search_response;
extern frame::RecordClass search_profile;
extern frame::RecordClass user_response;
extern frame::RecordClass user_info;

// The class whose objects a decoded record of type T becomes; specialised next to
// each class's field table.
template <class T>
inline constexpr frame::RecordClass* class_of = nullptr;

namespace native = tessivar_gamma::types;
template <>
inline constexpr frame::RecordClass* class_of<native::Market> = &market;
template <>
inline constexpr frame::RecordClass* class_of<native::Event> = &event;
template <>
inline constexpr frame::RecordClass* class_of<native::SeriesData> = &series_data;
template <>
inline constexpr frame::RecordClass* class_of<native::Tag> = &tag;
template <>
inline constexpr frame::RecordClass* class_of<native::RelatedTag> = &related_tag;
template <>
inline constexpr frame::RecordClass* class_of<native::CountResponse> = &count_response;
template <>
inline constexpr frame::RecordClass* class_of<native::SportMetadata> = &sport_metadata;
template <>
inline constexpr frame::RecordClass* class_of<native::Team> = &team;
template <>
inline constexpr frame::RecordClass* class_of<native::Comment> = &comment;
template <>
inline constexpr frame::RecordClass* class_of<tessivar_gamma::api::search::SearchResponse> =
    &search_response;
template <>
inline constexpr frame::RecordClass* class_of<tessivar_gamma::api::user::UserResponse> =
    &user_response;

// One decoded record on its way to Python.
template <class T>
requires(class_of<T> != nullptr) frame::RecordValue to_record(const T& record) {
    return {class_of<T>, tessivar_core::json::Codec<T>::write(record)};
}

// A decoded list, one record object per element, in the answer's order.
template <class T>
std::vector<frame::RecordValue> to_record(const std::vector<T>& records) {
    std::vector<frame::RecordValue> out;
    out.reserve(records.size());
    for (const T& record : records) out.push_back(to_record(record));
    return out;
}

}  // namespace tessivar_py::types::gamma
