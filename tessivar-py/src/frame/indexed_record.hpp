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

template <class T, std::size_t I>
Ref member_from_text(std::string_view text);

// The members of a record from their texts, by table index.
template <class T>
inline constexpr auto nested_members = []<std::size_t... I>(std::index_sequence<I...>) {
    return std::array<Ref (*)(std::string_view), sizeof...(I)>{&member_from_text<T, I>...};
}
(std::make_index_sequence<core::RecordTable<T>::size>{});

// A value read from its text by codec C as the Python objects its written value gives,
// straight from the text where the codec is one of the common ones (strings, optionals,
// lists, records read by their table), through the native value otherwise.
template <class C, class M>
struct FromText {
    static Ref convert(tessivar_core::json::Reader& r) {
        M value{};
        if (!C::read(r, value)) kept_record_unreadable();
        return written_to_python<C>(value);
    }
};

template <class C, class M>
Ref python_from_text(tessivar_core::json::Reader& r) {
    return FromText<C, M>::convert(r);
}

template <>
struct FromText<tessivar_core::json::Codec<std::string>, std::string> {
    static Ref convert(tessivar_core::json::Reader& r) {
        std::string_view value;
        if (!r.read_str(value)) kept_record_unreadable();
        return new_str(value);
    }
};

template <class V>
struct FromText<tessivar_core::json::Codec<std::optional<V>>, std::optional<V>> {
    static Ref convert(tessivar_core::json::Reader& r) {
        if (r.peek() == 'n') {
            if (!r.read_null()) kept_record_unreadable();
            return Ref::borrow(Py_None);
        }
        return python_from_text<tessivar_core::json::Codec<V>, V>(r);
    }
};

template <class V>
struct FromText<tessivar_core::json::Codec<std::vector<V>>, std::vector<V>> {
    static Ref convert(tessivar_core::json::Reader& r) {
        Ref list = Ref::steal(PyList_New(0));
        if (!list) return {};
        bool failed = false;
        const bool read = tessivar_core::json::detail::walk_list(r, [&] {
            Ref item = python_from_text<tessivar_core::json::Codec<V>, V>(r);
            failed = !item || PyList_Append(list.get(), item.get()) < 0;
            return !failed;
        });
        if (failed) return {};
        if (!read) kept_record_unreadable();
        return list;
    }
};

// A nested record: where each member begins, then its members in the writer's order.
template <tessivar_core::json::TableRecord T>
struct FromText<tessivar_core::json::Codec<T>, T> {
    static Ref convert(tessivar_core::json::Reader& r) {
        std::array<std::string_view, core::RecordTable<T>::size> at{};
        const bool read = core::walk_record<T>(r, [&](std::size_t i) {
            r.peek();
            at[i] = r.rest();
            return r.skip_value();
        });
        if (!read) kept_record_unreadable();
        return record_dict<T>([&](std::size_t i) { return nested_members<T>[i](at[i]); });
    }
};

// Member I of a record from the text of its value, or its starting value when absent.
template <class T, std::size_t I>
Ref member_from_text(std::string_view text) {
    constexpr const auto& f = core::get<I>(tessivar_core::json::record_fields<T>.list);
    using F = std::remove_cvref_t<decltype(f)>;
    if (text.empty()) return written_to_python<typename F::codec>(starting_record<T>().*(f.member));
    tessivar_core::json::Reader r(text);
    return python_from_text<typename F::codec, typename F::member_type>(r);
}

// Member I of an indexed record as compact JSON text, appended to `out`.
template <class T, std::size_t I>
void indexed_member_text(const tessivar_core::json::IndexedRecord& record, std::string& out) {
    namespace json = tessivar_core::json;
    constexpr const auto& f = core::get<I>(json::record_fields<T>.list);
    using F = std::remove_cvref_t<decltype(f)>;
    using C = typename F::codec;
    using M = typename F::member_type;
    const std::string_view text = json::member_text<T>(record, I);
    if (text.empty()) return json::write(C::write(starting_record<T>().*(f.member)), out);
    json::Reader r(text);
    if constexpr (std::is_same_v<C, json::Codec<std::string>> ||
                  std::is_same_v<C, json::Codec<std::optional<std::string>>>) {
        // Straight from the answer's text, without an intermediate string.
        if constexpr (!std::is_same_v<M, std::string>) {
            if (r.peek() == 'n') {
                out += "null";
                return;
            }
        }
        std::string_view value;
        if (!r.read_str(value)) kept_record_unreadable();
        json::write_string(value, out);
    } else {
        M value{};
        if (!C::read(r, value)) kept_record_unreadable();
        json::write(C::write(value), out);
    }
}

template <class T, std::size_t I>
Ref indexed_member(const tessivar_core::json::IndexedRecord& record) {
    return member_from_text<T, I>(tessivar_core::json::member_text<T>(record, I));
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
