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

// The class whose objects a decoded record becomes, by its native type.
namespace native = tessivar_gamma::types;
inline frame::RecordClass& class_of(const native::Market&) {
    return market;
}
inline frame::RecordClass& class_of(const native::Event&) {
    return event;
}
inline frame::RecordClass& class_of(const native::SeriesData&) {
    return series_data;
}
inline frame::RecordClass& class_of(const native::Tag&) {
    return tag;
}
inline frame::RecordClass& class_of(const native::RelatedTag&) {
    return related_tag;
}
inline frame::RecordClass& class_of(const native::CountResponse&) {
    return count_response;
}
inline frame::RecordClass& class_of(const native::SportMetadata&) {
    return sport_metadata;
}
inline frame::RecordClass& class_of(const native::Team&) {
    return team;
}
inline frame::RecordClass& class_of(const native::Comment&) {
    return comment;
}
inline frame::RecordClass& class_of(const tessivar_gamma::api::search::SearchResponse&) {
    return search_response;
}
inline frame::RecordClass& class_of(const tessivar_gamma::api::user::UserResponse&) {
    return user_response;
}

// One decoded record on its way to Python.
template <class T>
requires requires(const T& record) {
    class_of(record);
}
frame::RecordValue to_record(const T& record) {
    return {&class_of(record), tessivar_core::json::Codec<T>::write(record)};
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
