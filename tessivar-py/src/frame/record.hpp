#pragma once
#include <cstddef>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "frame/convert.hpp"
#include "frame/ref.hpp"
#include "frame/type.hpp"
#include "frame/written.hpp"
#include "tessivar_core/json/record.hpp"

// Record classes: Python classes whose objects answer as if they held their native
// record written back to a JSON object (every member under its written key, an absent
// one as null): one read-only property per exposed member, `to_dict`, `__str__` (the
// compact JSON text) and `__repr__` ("Name(" text ")"); Python cannot call the class.
//
// A record class is declared once, beside its native record, by naming its properties
// and the members they read:
//
//     template <>
//     inline constexpr auto frame::record_class<Market> = frame::properties(
//         "Market",
//         property("id", &Market::id),
//         property("condition_id", &Market::condition_id),
//         property("question_id", &Market::question_id, exact_key));
//
// A property reads the member's written key. The build fails when the member is not in
// the record's `record_fields` table, and when the key is not the one the property's
// name leads to (the camelCase form of the name if the record writes it, else the name
// itself): such a property says `exact_key`. `record_type<T>` is then the class to
// register in the module, and `to_python_records` turns decoded records into objects.
namespace tessivar_py::frame {

// ---- what an object holds ---------------------------------------------------------------

struct PropertyDef;

// How one object reads its record; a class's objects may hold records of different kinds.
struct RecordOps {
    Ref (*property)(const void* record, const PropertyDef& property);
    Ref (*to_dict)(const void* record);
    std::string (*text)(const void* record);  // compact JSON
};

// One read-only attribute: its name and the member it reads, by its index in the
// record's table.
struct PropertyDef {
    const char* name;
    std::size_t member = 0;
};

// The record behind one object; `owner` keeps it alive and may hold every record of one
// answer, so the objects of one list share one block.
struct RecordData {
    std::shared_ptr<const void> owner;
    const void* record = nullptr;
    const RecordOps* ops = nullptr;
};

// The Python class of a record. Its getters are one C function whose closure is the
// property's entry.
class RecordType : public TypeCell {
  public:
    constexpr RecordType(const char* name, std::span<const PropertyDef> properties)
        : TypeCell(name, &create, this), properties_(properties) {}

    std::span<const PropertyDef> properties() const { return properties_; }

    // A new object of the class reading `data`. Lock held; null Ref on failure.
    Ref wrap(RecordData data);

  private:
    static PyObject* create(const TypeCell& cell);

    std::span<const PropertyDef> properties_;
};

// A decoded record on its way to Python: made without the lock, turned into an object
// of its class when the result is delivered.
struct RecordValue {
    RecordType* type;
    RecordData data;
};

template <>
struct ToPython<RecordValue> {
    static Ref convert(RecordValue record) { return record.type->wrap(std::move(record.data)); }
};

// ---- declaring a record class -------------------------------------------------------------

struct ExactKey {};
inline constexpr ExactKey exact_key{};

template <class T, class M>
struct Property {
    using native_type = T;
    using member_type = M;
    const char* name;
    M T::*member;
    bool exact = false;
};

template <class T, class M>
constexpr Property<T, M> property(const char* name, M T::*member) {
    return {name, member, false};
}
template <class T, class M>
constexpr Property<T, M> property(const char* name, M T::*member, ExactKey) {
    return {name, member, true};
}

template <class T, class... P>
struct Properties {
    using native_type = T;
    const char* name;
    tessivar_core::json::detail::FieldList<std::index_sequence_for<P...>, P...> list;
};

template <class First, class... P>
constexpr auto properties(const char* name, First first, P... rest) {
    using T = typename First::native_type;
    static_assert((std::is_same_v<T, typename P::native_type> && ...),
                  "every property of a record class reads the same record");
    return Properties<T, First, P...>{name, {{first}, {rest}...}};
}

struct NotARecordClass {};

// The Python class of native record T; specialise it once per record with `properties`.
template <class T>
inline constexpr NotARecordClass record_class{};

template <class T>
concept HasRecordClass =
    !std::same_as<std::remove_cvref_t<decltype(record_class<T>)>, NotARecordClass>;

namespace detail {

namespace core = tessivar_core::json::detail;

inline constexpr std::size_t no_member = static_cast<std::size_t>(-1);

// The table index of the member `p` reads.
template <class T, class M>
consteval std::size_t member_index(M T::*member) {
    using Table = core::RecordTable<T>;
    std::size_t found = no_member;
    [&]<std::size_t... I>(std::index_sequence<I...>) {
        (
            [&] {
                constexpr const auto& f = core::get<I>(tessivar_core::json::record_fields<T>.list);
                using F = std::remove_cvref_t<decltype(f)>;
                if constexpr (std::is_same_v<typename F::member_type, M>) {
                    if (f.member == member) found = I;
                }
            }(),
            ...);
    }
    (std::make_index_sequence<Table::size>{});
    return found;
}

// The key the lookup by name finds among the written keys: the camelCase form of the
// name ("_" dropped, the next letter upper-cased), else the name itself.
template <class T>
consteval bool follows_rule(std::string_view name, std::size_t member) {
    using Table = core::RecordTable<T>;
    std::string camel;
    bool after = false;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;  // only ASCII names here
        if (c == '_') {
            after = true;
        } else {
            camel.push_back(after && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
            after = false;
        }
    }
    auto written = [](std::string_view key) {
        for (const auto& k : Table::write_keys)
            if (k == key) return true;
        return false;
    };
    const std::string_view found = written(camel) ? std::string_view(camel) : name;
    return found == Table::write_keys[member];
}

template <class T, std::size_t J>
consteval PropertyDef property_def() {
    constexpr const auto& p = core::get<J>(record_class<T>.list);
    constexpr std::size_t member = member_index(p.member);
    static_assert(member != no_member,
                  "a property reads a member that the record's table does not name");
    static_assert(member == no_member || p.exact || follows_rule<T>(p.name, member),
                  "a property's name does not lead to its member's key: mark it exact_key");
    return PropertyDef{p.name, member};
}

template <class T>
inline constexpr auto property_defs = []<std::size_t... J>(std::index_sequence<J...>) {
    return std::array<PropertyDef, sizeof...(J)>{property_def<T, J>()...};
}
(std::make_index_sequence<decltype(record_class<T>.list)::size>{});

template <class T>
const T& native(const void* record) {
    return *static_cast<const T*>(record);
}

// Records held as native structs.
template <class T>
inline constexpr RecordOps native_ops{
    [](const void* record, const PropertyDef& p) {
        return member_to_python(p.member, native<T>(record));
    },
    [](const void* record) { return record_to_python(native<T>(record)); },
    [](const void* record) {
        return tessivar_core::json::to_string(
            tessivar_core::json::Codec<T>::write(native<T>(record)));
    },
};

}  // namespace detail

// The class of every object made from a T. Register it in the module.
template <HasRecordClass T>
inline constinit RecordType record_type{record_class<T>.name, detail::property_defs<T>};

// ---- from native records to Python ----------------------------------------------------------

// Decoded native records on their way to Python, without the lock: one record gives one
// object of its class, a list a list of them in order (sharing one block), an absent
// optional None.
template <HasRecordClass T>
RecordValue to_python_records(T record) {
    auto held = std::make_shared<const T>(std::move(record));
    const void* at = held.get();
    return {&record_type<T>, {std::move(held), at, &detail::native_ops<T>}};
}

template <HasRecordClass T>
std::vector<RecordValue> to_python_records(std::vector<T> records) {
    auto block = std::make_shared<const std::vector<T>>(std::move(records));
    std::vector<RecordValue> out;
    out.reserve(block->size());
    for (const T& record : *block)
        out.push_back({&record_type<T>, {block, &record, &detail::native_ops<T>}});
    return out;
}

template <HasRecordClass T>
std::optional<RecordValue> to_python_records(std::optional<T> record) {
    if (!record) return std::nullopt;
    return to_python_records(std::move(*record));
}

// `to_python_records` as one value, for a route row's answer conversion: it takes only
// answers whose records have a class, so any other answer goes to Python as it is.
inline constexpr auto as_python_records =
    [](auto answer) -> decltype(to_python_records(std::move(answer))) {
    return to_python_records(std::move(answer));
};

}  // namespace tessivar_py::frame
