// Records made into objects both ways, over the answer's text and from the decoded
// records, with fixtures made from each record's own table: the two paths (the reader's
// check, the member read from text; the decoder, the member written back) must agree on
// every property, `to_dict` and the string forms.
#include "testing/record_forms.hpp"

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "frame/guard.hpp"
#include "frame/indexed_record.hpp"
#include "frame/record.hpp"
#include "frame/text.hpp"
#include "tessivar_core/json/enum.hpp"
#include "tessivar_core/json/read.hpp"
#include "types/clob/records.hpp"
#include "types/data/records.hpp"
#include "types/data_v2/records.hpp"
#include "types/gamma/records.hpp"

namespace tessivar_py::testing {
namespace {

using namespace frame;
namespace json = tessivar_core::json;
namespace core = json::detail;

// ---- sample values ----------------------------------------------------------------------

template <class M>
inline constexpr bool is_vector = false;
// Detects vectors, so `sample` can give a list of one element.
template <class V>
inline constexpr bool is_vector<std::vector<V>> = true;
template <class M>
inline constexpr bool is_map = false;
// Only maps keyed by `std::string` count as maps here.
template <class V>
inline constexpr bool is_map<std::map<std::string, V>> = true;

// Declared ahead of `sample_record`, which calls it before its definition.
template <class M>
M sample();

// A record with every member set, optional ones included.
template <json::Record R>
R sample_record() {
    // The record is value-initialized, then every member in table order is assigned through its
    // member pointer, one fold step per table entry.
    R record{};
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        ((record.*(core::get<I>(json::record_fields<R>.list).member) =
              sample<typename std::remove_cvref_t<decltype(core::get<I>(
                  json::record_fields<R>.list))>::member_type>()),
         ...);
    }
    (std::make_index_sequence<core::RecordTable<R>::size>{});
    return record;
}

// A value of a member's native type, not the one it starts with where the type leaves a
// choice: text with an escape and a character beyond ASCII, a negative integer where it
// may be one, a fraction, a present optional, a list of one, an enumeration's first case.
// Other types (decimals, date-times, adapters' own) keep the value they start with.
template <class M>
M sample() {
    if constexpr (std::is_same_v<M, std::string>) {
        return "a\"\xc3\xa9\n";
    } else if constexpr (std::is_same_v<M, bool>) {
        return true;
    } else if constexpr (std::is_integral_v<M>) {
        return static_cast<M>(std::is_signed_v<M> ? -7 : 7);
    } else if constexpr (std::is_floating_point_v<M>) {
        return static_cast<M>(2.5);
    } else if constexpr (json::detail::is_std_optional<M>) {
        // Returning the inner sample wraps it, so the optional is always present.
        return sample<typename M::value_type>();
    } else if constexpr (is_vector<M>) {
        return M{sample<typename M::value_type>()};
    } else if constexpr (is_map<M>) {
        return M{{"k", sample<typename M::mapped_type>()}};
    } else if constexpr (std::is_same_v<M, json::Value>) {
        return json::Value(json::Array{json::Value(1), json::Value("y"), json::Value(nullptr)});
    } else if constexpr (std::is_same_v<M, json::Object>) {
        json::Object object;
        object.insert_or_assign("x", json::Value(1.5));
        return object;
    } else if constexpr (json::WireEnum<M>) {
        // The first case of the enum's wire table.
        return json::enum_wire<M>.cases[0].first;
    } else if constexpr (json::Record<M>) {
        return sample_record<M>();
    } else {
        return M{};
    }
}

// The JSON value a member of codec C holds in a fixture. Records read by their table are
// laid out under the keys they are read from, which may differ from those they are
// written under; any other value is what its codec writes.
template <class C, class M>
json::Value sample_json();

// Keys come from `Table::keys`, the keys a record is read from, so the fixture exercises the
// reading side.
template <class R>
json::Value record_json() {
    using Table = core::RecordTable<R>;
    json::Object object;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (
            [&] {
                using F = std::remove_cvref_t<decltype(core::get<I>(json::record_fields<R>.list))>;
                object.insert_or_assign(std::string(Table::keys[I]),
                                        sample_json<typename F::codec, typename F::member_type>());
            }(),
            ...);
    }
    (std::make_index_sequence<Table::size>{});
    return object;
}

template <class C, class M>
json::Value sample_json() {
    // Recursion into records, optionals and vectors happens only when the member uses its default
    // `Codec`; a member with its own codec is written whole by that codec.
    if constexpr (json::TableRecord<M> && std::is_same_v<C, json::Codec<M>>) {
        return record_json<M>();
    } else if constexpr (json::detail::is_std_optional<M> && std::is_same_v<C, json::Codec<M>>) {
        using V = typename M::value_type;
        // An optional gives its inner value here, never null; nulls are added only by `fixture`.
        return sample_json<json::Codec<V>, V>();
    } else if constexpr (is_vector<M> && std::is_same_v<C, json::Codec<M>>) {
        using V = typename M::value_type;
        return json::Array{sample_json<json::Codec<V>, V>()};
    } else {
        return C::write(sample<M>());
    }
}

// ---- fixtures -----------------------------------------------------------------------------

// One record as JSON text: members in table order, `present(i)` says whether member i is
// in it and `value(i)` gives its value.
template <class R, class Value>
std::string record_text(bool array_form, const std::array<bool, core::RecordTable<R>::size>& in,
                        Value&& value) {
    using Table = core::RecordTable<R>;
    // A comma goes in once anything follows the opening bracket: with members 0 and 2 only, the
    // object form is {"k0":v0,"k2":v2}.
    std::string out(1, array_form ? '[' : '{');
    for (std::size_t i = 0; i < Table::size; ++i) {
        if (!in[i]) continue;
        if (out.size() > 1) out.push_back(',');
        // The array form has no keys, so the position of each value is what identifies its member.
        if (!array_form) {
            json::write_string(Table::keys[i], out);
            out.push_back(':');
        }
        json::write(value(i), out);
    }
    out.push_back(array_form ? ']' : '}');
    return out;
}

// Builds a three-record JSON array: every member with a value, only the members `Table::required`
// marks, and the array form with every optional set to null.
template <class R>
std::string fixture() {
    using Table = core::RecordTable<R>;
    std::array<json::Value, Table::size> values;
    std::array<bool, Table::size> nullable{};
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (
            [&] {
                using F = std::remove_cvref_t<decltype(core::get<I>(json::record_fields<R>.list))>;
                using M = typename F::member_type;
                values[I] = sample_json<typename F::codec, M>();
                // A member is treated as nullable exactly when its native type is `std::optional`.
                nullable[I] = json::detail::is_std_optional<M>;
            }(),
            ...);
    }
    (std::make_index_sequence<Table::size>{});
    std::array<bool, Table::size> every;
    every.fill(true);
    const auto given = [&](std::size_t i) { return values[i]; };
    const auto null_if_optional = [&](std::size_t i) {
        return nullable[i] ? json::Value(nullptr) : values[i];
    };
    // Array form is used only with every member present, since a skipped member would shift the
    // positions of those after it.
    return "[" + record_text<R>(false, every, given) + ",\n" +
           record_text<R>(false, Table::required, given) + ",\n" +
           record_text<R>(true, every, null_if_optional) + "]";
}

// ---- the classes ------------------------------------------------------------------------

struct Entry {
    // `kept_as_text` is whether the record is a `TableRecord`; the two function pointers are
    // instantiated for that record type.
    TypeCell* cell;
    bool kept_as_text;
    std::string (*fixture)();
    Ref (*two_ways)(const std::string& text);
};

// Decodes the text into records and also builds records over the text itself; either failure sets
// a ValueError with the error's text and returns an empty `Ref`.
template <class R>
Ref two_ways_of(const std::string& text) {
    auto decoded = json::from_str<std::vector<R>>(text);
    if (!decoded) {
        PyErr_SetString(PyExc_ValueError, decoded.error().to_string().c_str());
        return {};
    }
    auto over_text = records_from_text<std::vector<R>>(text);
    if (!over_text) {
        PyErr_SetString(PyExc_ValueError, over_text.error().to_string().c_str());
        return {};
    }
    Ref a = to_python(to_python_records(std::move(*decoded)));
    Ref b = to_python(std::move(*over_text));
    if (!a || !b) return {};
    // `PyTuple_Pack` takes its own references, so the result is (decoded, over text) and `a` and
    // `b` are released afterwards.
    return Ref::steal(PyTuple_Pack(2, a.get(), b.get()));
}

template <class R>
constexpr Entry entry() {
    // Each entry's functions are instantiated for R, so a class missing from `entries` has no
    // fixture.
    return {&record_type<R>, json::TableRecord<R>, &fixture<R>, &two_ways_of<R>};
}

namespace v2t = tessivar_data::v2::types;

// Every record class of the module; the tests check that none is missing.
constexpr std::array entries{
    // Gamma
    entry<tessivar_gamma::types::Market>(),
    entry<tessivar_gamma::types::MarketToken>(),
    entry<tessivar_gamma::types::Event>(),
    entry<tessivar_gamma::types::SeriesInfo>(),
    entry<tessivar_gamma::types::SeriesData>(),
    entry<tessivar_gamma::types::Tag>(),
    entry<tessivar_gamma::types::RelatedTag>(),
    entry<tessivar_gamma::types::SportMetadata>(),
    entry<tessivar_gamma::types::Team>(),
    entry<tessivar_gamma::types::Comment>(),
    entry<tessivar_gamma::types::CommentProfile>(),
    entry<tessivar_gamma::types::CommentReaction>(),
    entry<tessivar_gamma::types::CommentPosition>(),
    entry<tessivar_gamma::types::CountResponse>(),
    entry<types::gamma::Cursor>(),
    entry<tessivar_gamma::api::search::SearchResponse>(),
    entry<tessivar_gamma::api::search::SearchProfile>(),
    entry<tessivar_gamma::api::user::UserResponse>(),
    entry<tessivar_gamma::api::user::UserInfo>(),
    // Data API v1
    entry<tessivar_data::types::Position>(),
    entry<tessivar_data::types::ClosedPosition>(),
    entry<tessivar_data::types::Trade>(),
    entry<tessivar_data::types::Activity>(),
    entry<tessivar_data::types::UserValue>(),
    entry<tessivar_data::types::OpenInterest>(),
    entry<tessivar_data::api::users::UserTraded>(),
    entry<tessivar_data::api::holders::MarketHolders>(),
    entry<tessivar_data::api::holders::Holder>(),
    entry<tessivar_data::api::leaderboard::TraderRanking>(),
    entry<tessivar_data::api::builders::BuilderRanking>(),
    entry<tessivar_data::api::builders::BuilderVolume>(),
    entry<tessivar_data::api::live_volume::LiveVolume>(),
    entry<tessivar_data::api::live_volume::MarketVolume>(),
    entry<types::data::HealthResponse>(),
    // CLOB
    entry<tessivar_clob::api::markets::Market>(),
    entry<tessivar_clob::api::markets::MarketToken>(),
    entry<tessivar_clob::api::markets::ListMarketsResponse>(),
    entry<tessivar_clob::api::markets::OrderBook>(),
    entry<tessivar_clob::api::markets::OrderLevel>(),
    entry<tessivar_clob::api::markets::PriceResponse>(),
    entry<tessivar_clob::api::markets::MidpointResponse>(),
    entry<tessivar_clob::api::markets::PriceHistoryPoint>(),
    entry<tessivar_clob::api::markets::PricesHistoryResponse>(),
    entry<tessivar_clob::api::markets::NegRiskResponse>(),
    entry<tessivar_clob::api::markets::FeeRateResponse>(),
    entry<tessivar_clob::api::markets::TickSizeResponse>(),
    entry<tessivar_clob::api::markets::SpreadResponse>(),
    entry<tessivar_clob::api::markets::LastTradePriceResponse>(),
    entry<tessivar_clob::api::markets::CalculatePriceResponse>(),
    entry<tessivar_clob::api::health::ServerTimeResponse>(),
    // Data API v2
    entry<v2t::wallet::Approvals>(),
    entry<v2t::wallet::Position>(),
    entry<v2t::wallet::ComboPosition>(),
    entry<v2t::wallet::UserPnlSeries>(),
    entry<v2t::wallet::UserStats>(),
    entry<v2t::wallet::UserVolume>(),
    entry<v2t::wallet::PortfolioValue>(),
    entry<v2t::feeds::Activity>(),
    entry<v2t::feeds::ComboActivity>(),
    entry<v2t::feeds::Trade>(),
    entry<v2t::markets::MetaHolder>(),
    entry<v2t::markets::LiveVolume>(),
    entry<v2t::markets::OpenInterest>(),
    entry<v2t::markets::PricePoint>(),
    entry<v2t::markets::Resolution>(),
    entry<v2t::boards::BiggestWinner>(),
    entry<v2t::boards::BuilderStanding>(),
    entry<v2t::boards::BuilderVolumePoint>(),
    entry<v2t::boards::LeaderboardEntry>(),
    entry<v2t::boards::LeaderboardUserEntry>(),
    entry<v2t::service::ServiceStatus>(),
    entry<tessivar_data::v2::envelope::Pagination>(),
};

// The entry of a class object; null with a TypeError when it is no record class.
const Entry* entry_of(PyObject* cls) {
    // Linear search in table order. A cell that gives null ends the search with null and skips the
    // TypeError below.
    for (const Entry& e : entries) {
        PyObject* type = e.cell->get();
        if (type == nullptr) return nullptr;
        if (type == cls) return &e;
    }
    PyErr_SetString(PyExc_TypeError, "not a record class");
    return nullptr;
}

}  // namespace

// Returns (class, kept as text) pairs in the order of `entries`; a null class cell aborts with
// null.
PyObject* record_classes(PyObject*, PyObject*) {
    return guarded([&]() -> PyObject* {
        Ref list = Ref::steal(PyList_New(0));
        if (!list) return nullptr;
        for (const Entry& e : entries) {
            PyObject* type = e.cell->get();
            if (type == nullptr) return nullptr;
            // The "O" format takes new references to the class and the boolean.
            Ref pair = Ref::steal(Py_BuildValue("(OO)", type, e.kept_as_text ? Py_True : Py_False));
            if (!pair || PyList_Append(list.get(), pair.get()) < 0) return nullptr;
        }
        return list.release();
    });
}

// Refuses with TypeError any object that is not a listed record class, then returns that class's
// fixture as a `str`.
PyObject* record_fixture(PyObject*, PyObject* cls) {
    return guarded([&]() -> PyObject* {
        const Entry* e = entry_of(cls);
        if (e == nullptr) return nullptr;
        return new_str(e->fixture()).release();
    });
}

PyObject* two_ways(PyObject*, PyObject* args) {
    return guarded([&]() -> PyObject* {
        PyObject *cls, *text;
        // "OU" requires the JSON text to be a `str`; it is passed on as UTF-8 to the class's
        // two-way builder.
        if (!PyArg_ParseTuple(args, "OU", &cls, &text)) return nullptr;
        const Entry* e = entry_of(cls);
        if (e == nullptr) return nullptr;
        auto utf8 = utf8_of(text);
        if (!utf8) return nullptr;
        return e->two_ways(*utf8).release();
    });
}

}  // namespace tessivar_py::testing
