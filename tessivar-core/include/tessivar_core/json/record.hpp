#pragma once
#include <array>
#include <bit>
#include <bitset>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "tessivar_core/json/codec.hpp"

// A record is a plain struct plus one member table:
//
//   struct Tag { std::string id; std::optional<std::string> label; };
//   template <> inline constexpr auto record_fields<Tag> =
//       fields("Tag", field("id", &Tag::id), field("label", &Tag::label));
//
// The table drives one generic reader and writer. Reading takes a JSON object (members
// in any order, keys the record does not name skipped, a key met twice refused, required
// members checked after the closing brace in table order) or a JSON array of the members
// in table order. Writing gives an object with every member under its key.
//
// A member is required unless it is a std::optional (absent or null leaves it empty) or
// is marked `defaulted` (a missing key, or an array form that has ended, leaves the
// value the struct starts with). Options after the member pointer:
//   defaulted           the member may be missing
//   written_as("key")   written under another key than the one it is read from
//   with<C>             read and written by codec C instead of Codec<member type>
namespace tessivar_core::json {

struct NotARecord {};

// The member table of a record type; specialise it once per record with `fields`.
template <class T>
inline constexpr NotARecord record_fields{};

template <class T>
concept Record = !std::same_as<std::remove_cvref_t<decltype(record_fields<T>)>, NotARecord>;

struct Defaulted {};
inline constexpr Defaulted defaulted{};

struct WrittenAs {
    std::string_view key;
};
constexpr WrittenAs written_as(std::string_view key) {
    return {key};
}

template <class C>
struct With {};
template <class C>
inline constexpr With<C> with{};

template <class T, class M, class C>
struct Field {
    using record_type = T;
    using member_type = M;
    using codec = C;

    std::string_view key;        // read under this key
    std::string_view write_key;  // written under this key
    M T::*member;
    bool is_defaulted = false;
};

namespace detail {

// A flat list of members, each reached in one step by its index. A std::tuple of a
// hundred members is a chain a hundred classes deep, which the compiler walks for every
// member it is asked for.
template <std::size_t I, class F>
struct Slot {
    F field;
};
template <class Seq, class... F>
struct FieldList;
template <std::size_t... I, class... F>
struct FieldList<std::index_sequence<I...>, F...> : Slot<I, F>... {
    static constexpr std::size_t size = sizeof...(F);
};
template <std::size_t I, class F>
constexpr const F& get(const Slot<I, F>& s) {
    return s.field;
}

}  // namespace detail

template <class... F>
struct Fields {
    std::string_view name;  // "Tag" in "struct Tag"
    detail::FieldList<std::index_sequence_for<F...>, F...> list;
};

namespace detail {

template <class M, class... Opt>
struct CodecOf {
    using type = Codec<M>;
};
template <class M, class C, class... Rest>
struct CodecOf<M, With<C>, Rest...> {
    using type = C;
};
template <class M, class O, class... Rest>
struct CodecOf<M, O, Rest...> : CodecOf<M, Rest...> {};

template <class F>
constexpr void apply_option(F& f, Defaulted) {
    f.is_defaulted = true;
}
template <class F>
constexpr void apply_option(F& f, WrittenAs w) {
    f.write_key = w.key;
}
template <class F, class C>
constexpr void apply_option(F&, With<C>) {}

template <class M>
inline constexpr bool is_std_optional = false;
template <class V>
inline constexpr bool is_std_optional<std::optional<V>> = true;

// A codec may say whether its member can be missing; otherwise a std::optional can.
template <class C, class M>
constexpr bool codec_is_optional() {
    if constexpr (requires { C::optional; }) {
        return C::optional;
    } else {
        return is_std_optional<M>;
    }
}

}  // namespace detail

template <class T, class M, class... Opt>
constexpr auto field(std::string_view key, M T::*member, Opt... options) {
    Field<T, M, typename detail::CodecOf<M, Opt...>::type> f{key, key, member};
    (detail::apply_option(f, options), ...);
    return f;
}

template <class... F>
constexpr Fields<F...> fields(std::string_view name, F... members) {
    return {name, {{members}...}};
}

namespace detail {

constexpr std::uint32_t key_hash(std::string_view s) {
    std::uint32_t h = 2166136261u;
    for (char c : s) {
        h ^= static_cast<unsigned char>(c);
        h *= 16777619u;
    }
    return h;
}

template <class T, std::size_t I>
bool read_member(Reader& r, T& out) {
    constexpr const auto& f = get<I>(record_fields<T>.list);
    using F = std::remove_cvref_t<decltype(f)>;
    return F::codec::read(r, out.*(f.member));
}

template <class T, std::size_t I>
Value write_member(const T& v) {
    constexpr const auto& f = get<I>(record_fields<T>.list);
    using F = std::remove_cvref_t<decltype(f)>;
    return F::codec::write(v.*(f.member));
}

// Everything about a record that the reader needs, worked out at compile time.
template <class T>
struct RecordTable {
    using Def = std::remove_cvref_t<decltype(record_fields<T>)>;
    static constexpr std::size_t size = decltype(Def::list)::size;
    static_assert(size > 0 && size < 65535, "a record needs between 1 and 65534 members");

    template <class V, class Fn>
    static constexpr std::array<V, size> each(Fn fn) {
        return [&]<std::size_t... I>(std::index_sequence<I...>) {
            return std::array<V, size>{fn(get<I>(record_fields<T>.list))...};
        }
        (std::make_index_sequence<size>{});
    }

    static constexpr auto keys = each<std::string_view>([](const auto& f) { return f.key; });
    static constexpr auto write_keys =
        each<std::string_view>([](const auto& f) { return f.write_key; });
    static constexpr auto required = each<bool>([](const auto& f) {
        using F = std::remove_cvref_t<decltype(f)>;
        return !f.is_defaulted && !codec_is_optional<typename F::codec, typename F::member_type>();
    });
    static constexpr auto is_defaulted = each<bool>([](const auto& f) { return f.is_defaulted; });

    // One function per member, so that reading and writing run over plain tables.
    using ReadFn = bool (*)(Reader&, T&);
    using WriteFn = Value (*)(const T&);
    static constexpr auto readers = []<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<ReadFn, size>{&read_member<T, I>...};
    }
    (std::make_index_sequence<size>{});
    static constexpr auto writers = []<std::size_t... I>(std::index_sequence<I...>) {
        return std::array<WriteFn, size>{&write_member<T, I>...};
    }
    (std::make_index_sequence<size>{});

    // Open addressing over the keys; a slot holds a member's index + 1.
    static constexpr std::size_t slots = std::bit_ceil(size * 2 < 8 ? std::size_t{8} : size * 2);
    static constexpr auto index = [] {
        std::array<std::uint16_t, slots> slot{};
        for (std::size_t i = 0; i < size; ++i) {
            std::size_t h = key_hash(keys[i]) & (slots - 1);
            while (slot[h] != 0) {
                // A key named twice in one table is a mistake in the table.
                if (keys[slot[h] - 1] == keys[i]) throw "duplicate key in a record table";
                h = (h + 1) & (slots - 1);
            }
            slot[h] = static_cast<std::uint16_t>(i + 1);
        }
        return slot;
    }();
    static constexpr bool write_keys_unique = [] {
        for (std::size_t i = 0; i < size; ++i) {
            for (std::size_t j = i + 1; j < size; ++j) {
                if (write_keys[i] == write_keys[j]) return false;
            }
        }
        return true;
    }();
    static_assert(write_keys_unique, "two members of a record are written under one key");

    // The members in ascending byte order of their written keys, so that the writer
    // lays an object out sorted without sorting it for every record.
    static constexpr auto write_order = [] {
        std::array<std::uint16_t, size> order{};
        for (std::size_t i = 0; i < size; ++i) {
            std::size_t j = i;
            for (; j > 0 && write_keys[i] < write_keys[order[j - 1]]; --j) order[j] = order[j - 1];
            order[j] = static_cast<std::uint16_t>(i);
        }
        return order;
    }();

    static constexpr std::size_t npos = static_cast<std::size_t>(-1);

    // Members usually arrive in table order, so the one after the last is tried first.
    static std::size_t find(std::string_view key, std::size_t predicted) {
        if (predicted < size && keys[predicted] == key) return predicted;
        std::size_t h = key_hash(key) & (slots - 1);
        while (const std::uint16_t s = index[h]) {
            if (keys[s - 1] == key) return s - 1;
            h = (h + 1) & (slots - 1);
        }
        return npos;
    }

    static std::string expecting() { return "struct " + std::string(record_fields<T>.name); }
};

// One record in object form: `member(i)` reads member i, the reader at its value.
template <class T, class Member>
bool walk_object_form(Reader& r, Member&& member) {
    using Table = RecordTable<T>;
    if (!r.enter()) return false;
    std::bitset<Table::size> seen;
    bool first = true;
    std::string_view key;
    std::size_t predicted = 0;
    for (;;) {
        const Next step = r.next_key(first, key);
        if (step == Next::End) break;
        if (step == Next::Error) return false;
        const std::size_t i = Table::find(key, predicted);
        if (i == Table::npos) {
            if (!r.colon() || !r.skip_value()) return false;
            continue;
        }
        // Refused before its value is looked at, even when the first value was null.
        if (seen[i]) return r.duplicate_field(key);
        seen[i] = true;
        predicted = i + 1;
        if (!r.colon() || !member(i)) return false;
    }
    r.leave();
    if (!r.end_object()) return false;
    for (std::size_t i = 0; i < Table::size; ++i) {
        if (Table::required[i] && !seen[i]) return r.missing_field(Table::keys[i]);
    }
    return true;
}

template <class T, class Member>
bool walk_array_form(Reader& r, Member&& member) {
    using Table = RecordTable<T>;
    if (!r.enter()) return false;
    bool first = true;
    bool ended = false;
    for (std::size_t i = 0; i < Table::size; ++i) {
        if (!ended) {
            const Next step = r.next_element(first);
            if (step == Next::Error) return false;
            ended = step == Next::End;
        }
        if (ended) {
            if (Table::is_defaulted[i]) continue;
            r.leave();
            if (!r.end_array()) return false;
            constexpr std::size_t n = Table::size;
            return r.fail("invalid length " + std::to_string(i) + ", expected " +
                          Table::expecting() + " with " + std::to_string(n) +
                          (n == 1 ? " element" : " elements"));
        }
        if (!member(i)) return false;
    }
    r.leave();
    return r.end_array();
}

// One record in either form, every rule of the table applied; what is done with each
// member's value is up to `member`.
template <class T, class Member>
bool walk_record(Reader& r, Member&& member) {
    switch (r.peek()) {
        case '{':
            return walk_object_form<T>(r, member);
        case '[':
            return walk_array_form<T>(r, member);
        case -1:
            return r.eof_value();
        default:
            return r.invalid_type(RecordTable<T>::expecting());
    }
}

template <class T>
bool read_record(Reader& r, T& out) {
    return walk_record<T>(r, [&](std::size_t i) { return RecordTable<T>::readers[i](r, out); });
}

template <class T>
Value write_record(const T& v) {
    using Table = RecordTable<T>;
    std::vector<Object::Member> members;
    members.reserve(Table::size);
    for (const std::size_t i : Table::write_order) {
        members.emplace_back(std::string(Table::write_keys[i]), Table::writers[i](v));
    }
    return Value(Object::from_sorted_members(std::move(members)));
}

}  // namespace detail

template <Record T>
struct Codec<T> {
    // Read and written by the record's table (a codec of its own may replace it).
    static constexpr bool from_table = true;
    static bool read(Reader& r, T& out) { return detail::read_record(r, out); }
    static Value write(const T& v) { return detail::write_record(v); }
};

}  // namespace tessivar_core::json
