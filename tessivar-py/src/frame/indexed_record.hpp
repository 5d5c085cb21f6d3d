#pragma once
#include <array>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "frame/record.hpp"
#include "frame/written.hpp"
#include "tessivar_core/json/index.hpp"
#include "tessivar_core/json/read.hpp"
#include "tessivar_core/result.hpp"

// Record objects over their answer's text: the answer is read once, off the lock, as
// strictly as decoding it would be, but only the text and where each record's members
// begin are kept (`json::index`). An object reads a member from there, by the member's
// own codec, when it is wanted; the objects of one answer share the text.
namespace tessivar_py::frame {

namespace detail {

// The value a member has when its record's text lacks it: the one a record starts with.
template <class T>
const T& starting_record() {
    static const T* record = new T{};  // never freed: objects may outlive static destructors
    return *record;
}

[[noreturn]] void kept_record_unreadable();

// Member I of an indexed record, read by its codec from its text (or its starting value
// when absent) and handed to `visit`: `string(text)` for a string read as it stands,
// `null()` for an optional one that is null, `value<C>(member)` otherwise.
template <class T, std::size_t I, class Visit>
auto visit_indexed_member(const tessivar_core::json::IndexedRecord& record, Visit&& visit) {
    namespace json = tessivar_core::json;
    constexpr const auto& f = core::get<I>(json::record_fields<T>.list);
    using F = std::remove_cvref_t<decltype(f)>;
    using C = typename F::codec;
    using M = typename F::member_type;
    const std::string_view text = json::member_text<T>(record, I);
    if (text.empty()) return visit.template value<C>(starting_record<T>().*(f.member));
    json::Reader r(text);
    if constexpr (std::is_same_v<C, json::Codec<std::string>> ||
                  std::is_same_v<C, json::Codec<std::optional<std::string>>>) {
        // Straight from the answer's text, without an intermediate string.
        if constexpr (!std::is_same_v<M, std::string>) {
            if (r.peek() == 'n') return visit.null();
        }
        std::string_view value;
        if (!r.read_str(value)) kept_record_unreadable();
        return visit.string(value);
    } else {
        M value{};
        if (!C::read(r, value)) kept_record_unreadable();
        return visit.template value<C>(value);
    }
}

// A member as Python objects.
struct PythonVisit {
    Ref null() const { return Ref::borrow(Py_None); }
    Ref string(std::string_view text) const { return new_str(text); }
    template <class C, class M>
    Ref value(const M& member) const {
        return written_to_python<C>(member);
    }
};

// A member as compact JSON text, appended to `out`.
struct TextVisit {
    std::string& out;
    void null() const { out += "null"; }
    void string(std::string_view text) const { tessivar_core::json::write_string(text, out); }
    template <class C, class M>
    void value(const M& member) const {
        tessivar_core::json::write(C::write(member), out);
    }
};

template <class T, std::size_t I>
Ref indexed_member(const tessivar_core::json::IndexedRecord& record) {
    return visit_indexed_member<T, I>(record, PythonVisit{});
}

template <class T, std::size_t I>
void indexed_member_text(const tessivar_core::json::IndexedRecord& record, std::string& out) {
    visit_indexed_member<T, I>(record, TextVisit{out});
}

template <class T>
inline constexpr auto indexed_members = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<Ref (*)(const tessivar_core::json::IndexedRecord&), sizeof...(I)>{
        &indexed_member<T, I>...};
}
(std::make_index_sequence<core::RecordTable<T>::size>{});

template <class T>
inline constexpr auto indexed_member_texts = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<void (*)(const tessivar_core::json::IndexedRecord&, std::string&),
                      sizeof...(I)>{&indexed_member_text<T, I>...};
}
(std::make_index_sequence<core::RecordTable<T>::size>{});

// The compact JSON text of an indexed record: what its writer gives, member by member.
template <class T>
std::string indexed_text(const tessivar_core::json::IndexedRecord& record) {
    using Table = core::RecordTable<T>;
    std::string out;
    out.reserve(record.text.size() + 16 * Table::size);
    out.push_back('{');
    for (const std::size_t i : Table::write_order) {
        if (out.size() > 1) out.push_back(',');
        tessivar_core::json::write_string(Table::write_keys[i], out);
        out.push_back(':');
        indexed_member_texts<T>[i](record, out);
    }
    out.push_back('}');
    return out;
}

inline const tessivar_core::json::IndexedRecord& indexed(const void* record) {
    return *static_cast<const tessivar_core::json::IndexedRecord*>(record);
}

// Records held as their text: a member is read when it is wanted.
template <class T>
inline constexpr RecordOps indexed_ops{
    [](const void* record, const PropertyDef& p) {
        return indexed_members<T>[p.member](indexed(record));
    },
    [](const void* record) {
        return record_dict<T>(
            [&](std::size_t i) { return indexed_members<T>[i](indexed(record)); });
    },
    [](const void* record) { return indexed_text<T>(indexed(record)); },
};

}  // namespace detail

// A whole answer's text read as one document of Shape, without the lock. The objects
// keep the text and read a member from it when it is wanted, so the answer is never
// decoded whole; records with a codec of their own are decoded, then kept.
template <class Shape>
tessivar_core::Result<PythonRecords<Shape>, tessivar_core::json::Error> records_from_text(
    std::string text) {
    namespace json = tessivar_core::json;
    if constexpr (json::IndexableShape<Shape>) {
        if (json::indexable(text)) {
            using T = json::IndexedRecordOf<Shape>;
            auto kept = json::index<Shape>(std::move(text));
            if (!kept) return tessivar_core::Unexpected(std::move(kept.error()));
            const std::shared_ptr<const json::Indexed>& answer = *kept;
            auto object = [&](const json::IndexedRecord& record) {
                return RecordValue{&record_type<T>, {answer, &record, &detail::indexed_ops<T>}};
            };
            if constexpr (std::is_same_v<Shape, std::vector<T>>) {
                std::vector<RecordValue> out;
                out.reserve(answer->records.size());
                for (const auto& record : answer->records) out.push_back(object(record));
                return out;
            } else if constexpr (std::is_same_v<Shape, std::optional<T>>) {
                if (answer->records.empty()) return std::optional<RecordValue>();
                return std::optional<RecordValue>(object(answer->records.front()));
            } else {
                return object(answer->records.front());
            }
        }
    }
    auto decoded = json::from_str<Shape>(text);
    if (!decoded) return tessivar_core::Unexpected(std::move(decoded.error()));
    return to_python_records(std::move(*decoded));
}

}  // namespace tessivar_py::frame
