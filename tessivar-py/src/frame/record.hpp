#pragma once
#include <array>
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
// A record class is declared once, in the bindings' types folder. By default it shows
// every member of its native record's table, in table order, each under the name its
// written key leads to (`snake_name`: "conditionId" and "condition_id" give
// "condition_id", "volume24hr" gives "volume_24hr"):
//
//     namespace tessivar_py::frame {
//     template <>
//     inline constexpr auto record_class<OpenInterest> = all_properties("OpenInterest");
//     }
//
// A class that shows a subset or renames lists its properties and the native members
// they read, in class order, after the members it leaves out on purpose:
//
//     template <>
//     inline constexpr auto record_class<Market> = [] {
//         using R = Market;
//         return properties("Market", left_out(&R::rewards, &R::fee),
//             property("id", &R::id),
//             property("question_id", &R::question_id, exact_key));
//     }();
//
// A property reads its member's written key. The build fails when a member of the
// record's table has neither a property nor a place in `left_out` (the error names its
// key), when a property reads a member the table does not name, and when the key is not
// the one the property's name leads to (the camelCase form of the name if the record
// writes it, else the name itself) unless the property says `exact_key`. Members left out
// still show in `to_dict` and the string forms. `record_type<T>` is the class to register
// in the module. A method that sends a request ends with `send_records`
// (send_records.hpp), which reads the answer into objects over its text; a native value
// computed otherwise becomes objects with `to_python_records`.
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

namespace detail {

namespace core = tessivar_core::json::detail;

inline constexpr std::size_t no_member = static_cast<std::size_t>(-1);

// The table index of the member `member` names, or `no_member`.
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

}  // namespace detail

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

// Members a class shows on purpose only in `to_dict` and the string forms, by their
// table index (`no_member` for one the table does not name, refused with the class).
template <class T, std::size_t N>
struct LeftOut {
    std::array<std::size_t, N> members;
};

template <class T, class... M>
consteval LeftOut<T, sizeof...(M)> left_out(M T::*... members) {
    return {{detail::member_index(members)...}};
}

template <class P>
inline constexpr bool is_left_out = false;
template <class T, std::size_t N>
inline constexpr bool is_left_out<LeftOut<T, N>> = true;

template <class T, std::size_t N, class... P>
struct Properties {
    using native_type = T;
    const char* name;
    std::array<std::size_t, N> left_out;
    tessivar_core::json::detail::FieldList<std::index_sequence_for<P...>, P...> list;
};

template <class First, class... P>
requires(!is_left_out<First>) constexpr auto properties(const char* name, First first, P... rest) {
    using T = typename First::native_type;
    static_assert((std::is_same_v<T, typename P::native_type> && ...),
                  "every property of a record class reads the same record");
    return Properties<T, 0, First, P...>{name, {}, {{first}, {rest}...}};
}

template <class T, std::size_t N, class First, class... P>
constexpr auto properties(const char* name, LeftOut<T, N> left, First first, P... rest) {
    static_assert((std::is_same_v<T, typename First::native_type> && ... &&
                   std::is_same_v<T, typename P::native_type>),
                  "every property of a record class reads the same record");
    return Properties<T, N, First, P...>{name, left.members, {{first}, {rest}...}};
}

// Every member of the record's table, in table order, each under the name its written
// key leads to (`snake_name`).
struct AllProperties {
    const char* name;
};

constexpr AllProperties all_properties(const char* name) {
    return {name};
}

struct NotARecordClass {};

// The Python class of native record T; specialise it once per record with
// `all_properties` or `properties`.
template <class T>
inline constexpr NotARecordClass record_class{};

template <class T>
concept HasRecordClass =
    !std::same_as<std::remove_cvref_t<decltype(record_class<T>)>, NotARecordClass>;

namespace detail {

// The camelCase form of a property's name: "_" dropped, the next letter upper-cased.
constexpr std::string camel_name(std::string_view name) {
    std::string camel;
    bool after = false;
    for (const char c : name) {
        if (c == '_') {
            after = true;
        } else {
            camel.push_back(after && c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c);
            after = false;
        }
    }
    return camel;
}

// The property name a written key leads to, the reverse of `camel_name`: "_" before an
// upper-case letter, lower-cased, and before the digits that follow a letter
// ("volume24hr" gives "volume_24hr").
constexpr std::string snake_name(std::string_view key) {
    std::string name;
    bool after_letter = false;
    for (const char c : key) {
        const bool upper = c >= 'A' && c <= 'Z';
        const bool digit = c >= '0' && c <= '9';
        if (upper || (digit && after_letter)) name.push_back('_');
        name.push_back(upper ? static_cast<char>(c - 'A' + 'a') : c);
        after_letter = upper || (c >= 'a' && c <= 'z');
    }
    return name;
}

// The key the lookup by name finds among the written keys: the camelCase form of the
// name, else the name itself.
template <class T>
consteval bool follows_rule(std::string_view name, std::size_t member) {
    using Table = core::RecordTable<T>;
    for (const char c : name) {
        if (static_cast<unsigned char>(c) >= 0x80) return false;  // only ASCII names here
    }
    const std::string camel = camel_name(name);
    auto written = [](std::string_view key) {
        for (const auto& k : Table::write_keys)
            if (k == key) return true;
        return false;
    };
    const std::string_view found = written(camel) ? std::string_view(camel) : name;
    return found == Table::write_keys[member];
}

// The derived names of T's members, one after another, each ended by a NUL.
template <class T>
struct SnakeNames {
    using Table = core::RecordTable<T>;
    // Where each name starts; the last entry is the length of them all.
    static constexpr auto starts = [] {
        std::array<std::size_t, Table::size + 1> out{};
        for (std::size_t i = 0; i < Table::size; ++i)
            out[i + 1] = out[i] + snake_name(Table::write_keys[i]).size() + 1;
        return out;
    }();
    static constexpr auto text = [] {
        std::array<char, starts[Table::size]> out{};
        for (std::size_t i = 0; i < Table::size; ++i) {
            std::size_t at = starts[i];
            for (const char c : snake_name(Table::write_keys[i])) out[at++] = c;
        }
        return out;
    }();
};

template <class T, class Def>
struct ClassOf;
template <class T>
struct ClassOf<T, AllProperties> {
    static constexpr bool all = true;
    static constexpr std::size_t size = core::RecordTable<T>::size;
};
template <class T, std::size_t N, class... P>
struct ClassOf<T, Properties<T, N, P...>> {
    static constexpr bool all = false;
    static constexpr std::size_t size = sizeof...(P);
};
template <class T>
using ClassDef = ClassOf<T, std::remove_cvref_t<decltype(record_class<T>)>>;

template <class T, std::size_t J>
consteval PropertyDef property_def() {
    if constexpr (ClassDef<T>::all) {
        constexpr const char* name = &SnakeNames<T>::text[SnakeNames<T>::starts[J]];
        static_assert(follows_rule<T>(name, J),
                      "a member's key leads to no property name: declare the class's "
                      "properties one by one");
        return PropertyDef{name, J};
    } else {
        constexpr const auto& p = core::get<J>(record_class<T>.list);
        constexpr std::size_t member = member_index(p.member);
        static_assert(member != no_member,
                      "a property reads a member that the record's table does not name");
        static_assert(member == no_member || p.exact || follows_rule<T>(p.name, member),
                      "a property's name does not lead to its member's key: mark it exact_key");
        return PropertyDef{p.name, member};
    }
}

// A key's text as a template argument, so that a refusal names the member.
template <std::size_t N>
struct KeyText {
    char text[N];
};

template <class T, std::size_t I>
consteval auto key_text() {
    constexpr std::string_view key = core::RecordTable<T>::write_keys[I];
    KeyText<key.size() + 1> out{};
    for (std::size_t i = 0; i < key.size(); ++i) out.text[i] = key[i];
    return out;
}

enum class Shown { property, left_out, both, neither };

template <class T, KeyText Key, Shown How>
struct MemberShown {
    static_assert(How != Shown::neither,
                  "a member of the record's table has no property: give it one, or name it in "
                  "the class's left_out");
    static_assert(How != Shown::both, "a member both has a property and is left out");
    static constexpr bool value = true;
};

// How the class of T shows member I of its table.
template <class T, std::size_t I>
consteval Shown shown() {
    if constexpr (ClassDef<T>::all) {
        return Shown::property;
    } else {
        using List = decltype(record_class<T>.list);
        const bool property = []<std::size_t... J>(std::index_sequence<J...>) {
            return ((member_index(core::get<J>(record_class<T>.list).member) == I) || ...);
        }
        (std::make_index_sequence<List::size>{});
        bool left = false;
        for (const std::size_t m : record_class<T>.left_out) left = left || m == I;
        if (property && left) return Shown::both;
        if (property) return Shown::property;
        return left ? Shown::left_out : Shown::neither;
    }
}

// Every member left out is one of the table's.
template <class T>
consteval bool left_out_named() {
    if constexpr (!ClassDef<T>::all) {
        for (const std::size_t m : record_class<T>.left_out) {
            if (m == no_member) return false;
        }
    }
    return true;
}

// Every member of T's table has a property or is left out on purpose; a refusal names
// each member that is neither.
template <class T>
consteval bool every_member_shown() {
    if constexpr (ClassDef<T>::all) {
        return true;
    } else {
        return []<std::size_t... I>(std::index_sequence<I...>) {
            return (MemberShown<T, key_text<T, I>(), shown<T, I>()>::value && ...);
        }
        (std::make_index_sequence<core::RecordTable<T>::size>{});
    }
}

template <class T>
inline constexpr auto property_defs = [] {
    static_assert(left_out_named<T>(),
                  "left_out names a member that the record's table does not name");
    static_assert(every_member_shown<T>());
    return []<std::size_t... J>(std::index_sequence<J...>) {
        return std::array<PropertyDef, sizeof...(J)>{property_def<T, J>()...};
    }
    (std::make_index_sequence<ClassDef<T>::size>{});
}();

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

// What `to_python_records` makes of a Shape (a record, a list or an optional record).
template <class Shape>
using PythonRecords = decltype(to_python_records(std::declval<Shape>()));

// `to_python_records` as one value, for a route row's answer conversion: it takes only
// answers whose records have a class, so any other answer goes to Python as it is. A
// route row with this conversion sends its request with `send_records` (route.hpp),
// which makes the objects over the answer's text; an answer that arrives decoded (a
// request composed of others) goes through `to_python_records`.
struct AsPythonRecords {
    template <class Shape>
    auto operator()(Shape answer) const -> PythonRecords<Shape> {
        return to_python_records(std::move(answer));
    }
};
inline constexpr AsPythonRecords as_python_records{};

}  // namespace tessivar_py::frame
